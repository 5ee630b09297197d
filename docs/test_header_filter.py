#!/usr/bin/env python3
"""test_header_filter.py: the Doxygen input filter (header-filter.awk) on small headers, each
with the documentation text Doxygen must be given for it."""

import pathlib
import subprocess
import sys
import tempfile
import textwrap

FILTER = pathlib.Path(__file__).with_name("header-filter.awk")

# Each case: a header, and the lines of the filtered text that must be there.
CASES = [
    ("a class named by its header's opening comment joins its namespace's class",
     """\
     #pragma once
     // TFoo: a thing that foos.

     namespace fw {
     class TBar;
     class QEL_API TFoo : public TBar {
     };
     } // namespace fw
     """,
     ["/// \\class fw::TFoo", "/// A thing that foos."]),
    ("a template class in the global namespace",
     """\
     #pragma once
     // TGuard: runs a step.

     template <class F> class TGuard {
     };
     """,
     ["/// \\class TGuard", "/// Runs a step."]),
    ("an opening comment that names no class documents the file",
     """\
     #pragma once
     // TColor: an RGB value.

     using TColor = int;
     """,
     ["/// \\file", "/// TColor: an RGB value."]),
    ("markup characters are shown as written; examples stay code",
     """\
     #pragma once
     // Masks: > upper, < lower, <> none; \\ literal; #13 and &Buttons.
     //
     //   Buttons = <item end>
     """,
     ["/// Masks: \\> upper, \\< lower, \\<\\> none; \\\\ literal; \\#13 and \\&Buttons.",
      "///       Buttons = <item end>"]),
    ("a comment after a member documents that member",
     """\
     #pragma once

     struct TRect {
         int Left; // the left edge, <= Right
     };
     """,
     ["    int Left; ///< the left edge, \\<= Right"]),
    ("classes that a file's opening comment names take it when they have none",
     """\
     #pragma once
     // TCustomPanel / TPanel: a container.
     //
     // With a caption.

     namespace fw {

     class TCustomPanel {
     };
     // The published one.
     class TPanel {
     };
     } // namespace fw
     """,
     ["/// TCustomPanel / TPanel: a container. <p> With a caption.", "class TCustomPanel {",
      "/// The published one."]),
]


def run_filter(text):
    with tempfile.NamedTemporaryFile("w", suffix=".h", delete=False) as header:
        header.write(text)
    try:
        return subprocess.run(["awk", "-f", str(FILTER), header.name], check=True,
                              capture_output=True, text=True).stdout
    finally:
        pathlib.Path(header.name).unlink()


def main():
    failures = 0
    for label, header, wanted in CASES:
        text = textwrap.dedent(header)
        output = run_filter(text)
        lines = output.splitlines()
        missing = [line for line in wanted if line not in lines]
        # Doxygen's line numbers are the header's only while no line is added or lost.
        if missing or len(lines) != len(text.splitlines()):
            failures += 1
            print(f"FAILED: {label}\n  missing: {missing}\n  output:\n{output}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
