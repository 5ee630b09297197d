#!/usr/bin/env bash
# Builds the benchmarks (RelWithDebInfo, in build/bench unless BUILD_DIR says otherwise), runs
# them and prints one table of every figure, the growth exponents of form load and shaping
# (1 = linear) and the full repaint against a plain fill of its pixels. Nothing here passes or
# fails on a time; the figures are for reading.
#
#   scripts/bench.sh [FILTER]    FILTER: a Google Benchmark regex (default: everything)
#
# Environment: BUILD_DIR (default build/bench), JOBS (default 6).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/bench}
jobs=${JOBS:-6}
filter=${1:-.}

# A fresh folder is set up without tests; an existing one keeps its own settings.
if [ -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" >/dev/null
else
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQEL_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j "$jobs" --target bench_load bench_paint bench_many bench_text bench_memory \
    >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for program in bench_load bench_paint bench_many bench_text bench_memory; do
    "$build/bench/$program" --benchmark_filter="$filter" --benchmark_format=json \
        --benchmark_out="$out/$program.json" --benchmark_out_format=json >/dev/null 2>&1 || {
        echo "$program failed" >&2
        exit 1
    }
done

python3 - "$out" <<'PY'
import json, math, os, re, sys

rows = []
for name in sorted(os.listdir(sys.argv[1])):
    with open(os.path.join(sys.argv[1], name)) as f:
        rows += json.load(f)["benchmarks"]

def label(b):
    return re.sub(r"/(iterations:\d+|real_time)", "", b["name"])

times = {}
print(f"{'benchmark':<44} {'time':>12} {'unit':<4}  extra")
for b in rows:
    name = label(b)
    extra = "  ".join(f"{k}={b[k]:.{digits}f}"
                      for k, digits in (("bytes_per_edit", 0), ("bytes_per_component", 0),
                                        ("times_text", 2)) if k in b)
    print(f"{name:<44} {b['real_time']:>12.4g} {b['time_unit']:<4}  {extra}")
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    times[name] = b["real_time"] * scale

def growth(kind, a, b):
    ta, tb = times.get(f"{kind}/{a}"), times.get(f"{kind}/{b}")
    if not ta or not tb:
        return "n/a"
    return f"{math.log(tb / ta) / math.log(b / a):.2f}"

print()
for kind in ("LoadInCode", "LoadFromFile", "FreeForm"):
    print(f"growth exponent {kind:<13} 1000->4000 {growth(kind, 1000, 4000)}   "
          f"4000->16000 {growth(kind, 4000, 16000)}   (1.00 = linear)")
print(f"growth exponent {'ReadAndFreeButtons':<13} 10000->100000 "
      f"{growth('ReadAndFreeButtons', 10000, 100000)}")
print(f"growth exponent {'CaptionWithoutGlyphs':<13} 16384->65536 "
      f"{growth('CaptionWithoutGlyphs', 16384, 65536)}")
print(f"growth exponent {'MarksOnOneBase':<13} 10000->100000 "
      f"{growth('MarksOnOneBase', 10000, 100000)}")
if times.get("FullRepaint") and times.get("PlainFill"):
    print(f"full repaint / plain fill of 1920x1080: {times['FullRepaint'] / times['PlainFill']:.2f}")
PY
