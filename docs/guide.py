#!/usr/bin/env python3
"""Keeps docs/getting-started.md true to the code it shows.

    guide.py check ROOT DEPENDENCIES   fails, with a diff, where the guide differs
    guide.py write ROOT DEPENDENCIES   rewrites the guide's generated parts

ROOT is the source tree; DEPENDENCIES the list of pkg-config modules the build recorded (written
by docs/examples/CMakeLists.txt into BUILD/docs/examples/dependencies.txt).

Two kinds of generated parts stand in the guide:

    <!-- snippet: docs/examples/FILE NAME -->     followed by a fenced code block: the regions of
                                                  FILE between "// snippet: NAME" and
                                                  "// end snippet" lines, each dedented, in file
                                                  order, a blank line between them
    <!-- snippet: docs/examples/FILE -->          followed by a fenced block: the whole FILE
    <!-- dependencies -->...<!-- end dependencies -->   the libraries the package needs
"""

import difflib
import pathlib
import re
import sys
import textwrap

GUIDE = "docs/getting-started.md"

# The Debian development package of each pkg-config module the layers may record.
DEBIAN_PACKAGES = {
    "freetype2": "libfreetype-dev",
    "fontconfig": "libfontconfig-dev",
    "harfbuzz": "libharfbuzz-dev",
    "fribidi": "libfribidi-dev",
    "libutf8proc": "libutf8proc-dev",
    "sqlite3": "libsqlite3-dev",
    "libpq": "libpq-dev",
    "x11": "libx11-dev",
    "libpng": "libpng-dev",
    "xext": "libxext-dev",
    "xtst": "libxtst-dev",
    "xcursor": "libxcursor-dev",
    "atk": "libatk1.0-dev",
    "atk-bridge-2.0": "libatk-bridge2.0-dev",
    "atspi-2": "libatspi2.0-dev",
}

SNIPPET = re.compile(r"^<!-- snippet: (\S+)(?: (\S+))? -->\n```(\w*)\n(.*?)^```\n", re.M | re.S)
DEPENDENCIES = re.compile(r"<!-- dependencies -->.*?<!-- end dependencies -->", re.S)


class GuideError(Exception):
    pass


def regions(path, name):
    """The dedented regions of path marked with name, joined by blank lines."""
    found, current = [], None
    for number, line in enumerate(path.read_text().splitlines(keepends=True), 1):
        marker = line.strip()
        if marker == "// snippet: " + name:
            if current is not None:
                raise GuideError(f"{path}:{number}: snippet {name} opened twice")
            current = []
        elif marker == "// end snippet" and current is not None:
            found.append(textwrap.dedent("".join(current)))
            current = None
        elif current is not None:
            current.append(line)
    if current is not None:
        raise GuideError(f"{path}: snippet {name} has no '// end snippet'")
    if not found:
        raise GuideError(f"{path}: no snippet named {name}")
    return "\n".join(found)


def snippet_text(root, file, name):
    path = root / file
    if not path.is_file():
        raise GuideError(f"{GUIDE} shows {file}, which does not exist")
    return regions(path, name) if name else path.read_text()


def dependencies_text(modules):
    unknown = [m for m in modules if m not in DEBIAN_PACKAGES]
    if unknown:
        raise GuideError("no Debian package known for " + ", ".join(unknown) +
                         ": add it to DEBIAN_PACKAGES in docs/guide.py")
    names = ", ".join(f"`{m}`" for m in modules)
    debian = " ".join(DEBIAN_PACKAGES[m] for m in modules)
    text = (f"The installed libraries need {len(modules)} others, as pkg-config names them: {names}. "
            f"On Debian: `apt-get install {debian}`.")
    return ("<!-- dependencies -->\n" + textwrap.fill(text, 100, break_long_words=False,
                                                      break_on_hyphens=False) +
            "\n<!-- end dependencies -->")


def generated(root, modules):
    text = (root / GUIDE).read_text()

    def snippet(match):
        file, name, language = match.group(1), match.group(2), match.group(3)
        marker = f"<!-- snippet: {file}{' ' + name if name else ''} -->"
        return f"{marker}\n```{language}\n{snippet_text(root, file, name)}```\n"

    text = SNIPPET.sub(snippet, text)
    if not DEPENDENCIES.search(text):
        raise GuideError(f"{GUIDE} has no <!-- dependencies --> part")
    return DEPENDENCIES.sub(lambda _: dependencies_text(modules), text)


def main(argv):
    if len(argv) != 4 or argv[1] not in ("check", "write"):
        print(__doc__, file=sys.stderr)
        return 2
    root = pathlib.Path(argv[2])
    modules = [m for m in pathlib.Path(argv[3]).read_text().split() if m]
    try:
        wanted = generated(root, modules)
    except GuideError as error:
        print(f"guide.py: {error}", file=sys.stderr)
        return 1
    current = (root / GUIDE).read_text()
    if argv[1] == "write":
        (root / GUIDE).write_text(wanted)
        return 0
    if current == wanted:
        return 0
    sys.stdout.writelines(difflib.unified_diff(current.splitlines(keepends=True),
                                               wanted.splitlines(keepends=True),
                                               GUIDE, GUIDE + " (from its sources)"))
    print(f"{GUIDE} differs from the code it shows; run docs/guide.py write", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
