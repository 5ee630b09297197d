#!/usr/bin/env python3
"""check_reference.py XML WARNINGS ROOT --quiet FOLDER... --commented FOLDER...

Fails when Doxygen warned about a header under a --quiet FOLDER, or when a public class or struct
declared under a --commented FOLDER has no comment. Folders are relative to the source tree ROOT;
XML is Doxygen's XML output and WARNINGS its warning log."""

import argparse
import pathlib
import sys
import xml.etree.ElementTree as ElementTree


def described(compound):
    return any("".join(compound.find(tag).itertext()).strip()
               for tag in ("briefdescription", "detaileddescription")
               if compound.find(tag) is not None)


def classes(xml):
    """(file, line, name, described) of every public class and struct."""
    for entry in ElementTree.parse(xml / "index.xml").getroot().iter("compound"):
        if entry.get("kind") not in ("class", "struct"):
            continue
        compound = ElementTree.parse(xml / (entry.get("refid") + ".xml")).getroot()
        compound = compound.find("compounddef")
        location = compound.find("location")
        if compound.get("prot") == "public" and location is not None:
            yield (location.get("file"), location.get("line"),
                   compound.find("compoundname").text, described(compound))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("xml", type=pathlib.Path)
    parser.add_argument("warnings", type=pathlib.Path)
    parser.add_argument("root", type=pathlib.Path)
    parser.add_argument("--quiet", nargs="+", default=[])
    parser.add_argument("--commented", nargs="+", default=[])
    args = parser.parse_args()

    def under(file, folders):
        # Doxygen names files relative to the root once STRIP_FROM_PATH took it.
        path = (args.root / file).resolve()
        return any(path.is_relative_to((args.root / folder).resolve()) for folder in folders)

    problems = []
    for line in args.warnings.read_text().splitlines():
        file = line.split(":", 1)[0]
        if under(file, args.quiet):
            problems.append(line)
    for file, line, name, has_comment in classes(args.xml):
        if not has_comment and under(file, args.commented):
            problems.append(f"{args.root / file}:{line}: {name} has no comment")
    for problem in sorted(set(problems)):
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
