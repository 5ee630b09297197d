#!/usr/bin/env python3
"""Writes qeledit/framework/text/EmojiPresentation.cpp: the code points that Unicode shows as
emoji by default (the Emoji_Presentation property), from emoji-data.txt of the Debian package
unicode-data. Run again when Unicode adds emoji:
    scripts/gen-emoji-presentation.py [/usr/share/unicode/emoji/emoji-data.txt]
"""
import re
import sys
from pathlib import Path

source = Path(sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode/emoji/emoji-data.txt")
version = "unknown"
ranges = []
for line in source.read_text(encoding="utf-8").splitlines():
    found = re.match(r"# Used with Emoji Version ([0-9.]+)", line)
    if found:
        version = found.group(1)
    data = line.split("#", 1)[0].strip()
    if not data:
        continue
    points, prop = (part.strip() for part in data.split(";"))
    if prop != "Emoji_Presentation":
        continue
    first, _, last = points.partition("..")
    ranges.append((int(first, 16), int(last or first, 16)))
ranges.sort()
merged = []
for first, last in ranges:
    if merged and first <= merged[-1][1] + 1:
        merged[-1] = (merged[-1][0], max(last, merged[-1][1]))
    else:
        merged.append((first, last))

rows = [f"    {{0x{a:04X}, 0x{b:04X}}}," for a, b in merged]
out = Path(__file__).resolve().parent.parent / "qeledit/framework/text/EmojiPresentation.cpp"
out.write_text(f"""// Made by scripts/gen-emoji-presentation.py from emoji-data.txt of Emoji {version};\n// do not edit.
#include "qeledit/framework/text/EmojiPresentation.h"

#include <algorithm>
#include <iterator>

namespace fw {{

namespace {{

struct Range {{
    char32_t first;
    char32_t last;
}};

constexpr Range kEmojiPresentation[] = {{
{chr(10).join(rows)}
}};

}} // namespace

bool HasEmojiPresentation(char32_t c) {{
    const auto after = std::upper_bound(std::begin(kEmojiPresentation),
                                        std::end(kEmojiPresentation), c,
                                        [](char32_t v, const Range& r) {{ return v < r.first; }});
    return after != std::begin(kEmojiPresentation) && c <= std::prev(after)->last;
}}

}} // namespace fw
""", encoding="utf-8")
print(f"{out}: {len(merged)} ranges of Emoji {version}")
