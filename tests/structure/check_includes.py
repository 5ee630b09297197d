#!/usr/bin/env python3
"""Checks the include structure of the source tree under qeledit/: every include names a file on
disk, a layer includes only from itself and the layers below it, and in the layers that have been
laid out in floors (CYCLE_FREE) no two units (a .h with its .cpp) include each other. Prints every
breach and fails when there is one; --all also lists the units that include each other in the
other layers."""
import os
import re
import sys

# Each layer with the layers it may include from (besides itself).
LAYERS = {
    "framework/base": [],
    "framework/classes": ["framework/base"],
    "framework/text": ["framework/base"],
    "framework/draw": ["framework/base", "framework/text"],
    "framework/win": ["framework/base", "framework/text", "framework/draw"],
    "framework/graphics": ["framework/base", "framework/classes", "framework/text",
                           "framework/draw", "framework/win"],
    "framework/controls": ["framework/base", "framework/classes", "framework/text",
                           "framework/draw", "framework/win", "framework/graphics"],
    "framework/db": ["framework/base", "framework/classes", "framework/win"],
    "framework/design": ["framework/base", "framework/classes", "framework/text",
                         "framework/draw", "framework/win", "framework/graphics",
                         "framework/controls"],
    "framework/host": ["framework/base", "framework/classes", "framework/text", "framework/draw",
                       "framework/win", "framework/graphics", "framework/controls",
                       "framework/db", "framework/design"],
    "framework/testing": ["framework/base", "framework/classes", "framework/text",
                          "framework/draw", "framework/win", "framework/graphics",
                          "framework/controls", "framework/db", "framework/design",
                          "framework/host"],
}
FRAMEWORK = list(LAYERS)
LAYERS["components"] = FRAMEWORK
LAYERS["registration"] = FRAMEWORK + ["components"]
LAYERS["package"] = FRAMEWORK + ["components", "registration"]

# The layers in which no two units include each other. A layer joins once its last such pair is
# gone, so that none comes back.
CYCLE_FREE = {
    "framework/base", "framework/classes", "framework/text", "framework/draw", "framework/win",
    "framework/graphics", "framework/db", "framework/host", "framework/testing", "components",
    "registration", "package",
}

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"](qeledit/[^">]+)[">]', re.M)


def layer_of(path):
    best = None
    for layer in LAYERS:
        if path.startswith(layer + "/") and (best is None or len(layer) > len(best)):
            best = layer
    return best


def unit_of(path):
    stem = os.path.splitext(path)[0]
    return stem[:-2] if stem.endswith("_p") else stem


def main():
    args = [arg for arg in sys.argv[1:] if arg != "--all"]
    every_layer = "--all" in sys.argv[1:]
    root = args[0] if args else "."
    top = os.path.join(root, "qeledit")
    faults = []
    edges = {}
    for folder, _, files in os.walk(top):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(folder, name)
            path = os.path.relpath(full, top)
            layer = layer_of(path)
            if layer is None:
                faults.append(f"{path}: in no layer")
                continue
            with open(full, encoding="utf-8") as source:
                text = source.read()
            for included in INCLUDE.findall(text):
                target = included[len("qeledit/"):]
                if not os.path.isfile(os.path.join(top, target)):
                    faults.append(f"{path}: includes {included}, which is no file")
                    continue
                other = layer_of(target)
                if other != layer and other not in LAYERS[layer]:
                    faults.append(f"{path}: {layer} includes {target} of {other}, above it")
                a, b = unit_of(path), unit_of(target)
                if a != b:
                    edges.setdefault(a, set()).add(b)
    for a in sorted(edges):
        for b in sorted(edges[a]):
            if a < b and a in edges.get(b, ()):
                if every_layer or layer_of(a + ".h") in CYCLE_FREE \
                        or layer_of(b + ".h") in CYCLE_FREE:
                    faults.append(f"{a} and {b} include each other")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
