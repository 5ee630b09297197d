#!/usr/bin/env bash
# Builds the benchmarks (in build/bench, see scripts/lib/builds.sh), runs
# them and prints one table of every figure, the growth exponents of form load and shaping
# (1 = linear) and the full repaint against a plain fill of its pixels. When Xvfb is installed,
# bench_live measures key-to-screen and a full expose on a private Xvfb (1920x1080), once with
# MIT-SHM and once without. Nothing here passes or fails on a time; the figures are for reading.
#
#   scripts/bench.sh [FILTER]    FILTER: a Google Benchmark regex (default: everything)
#
# Environment: QEL_JOBS (default: the number of cores) for the build.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
. scripts/lib/builds.sh
build=$root/build/bench
filter=${1:-.}

qel_configure bench
cmake --build "$build" -j "$QEL_JOBS" --target bench_load bench_paint bench_many bench_text bench_live \
    bench_memory \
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

# The live figures: a private Xvfb, the display number it chose read from -displayfd.
if command -v Xvfb >/dev/null 2>&1; then
    exec 3< <(exec Xvfb -displayfd 4 -screen 0 1920x1080x24 -nolisten tcp 4>&1 2>/dev/null)
    xvfb=$!
    read -r -t 10 number <&3 || {
        echo "Xvfb did not start" >&2
        exit 1
    }
    trap 'kill "$xvfb" 2>/dev/null; rm -rf "$out"' EXIT
    for way in shm put; do
        no_shm=$([ "$way" = put ] && echo 1 || echo 0)
        DISPLAY=":$number" QEL_X11_NO_MITSHM=$no_shm "$build/bench/bench_live" \
            --benchmark_filter="$filter" --benchmark_format=json \
            --benchmark_out="$out/bench_live_$way.json" --benchmark_out_format=json \
            >/dev/null 2>&1 || {
            echo "bench_live ($way) failed" >&2
            exit 1
        }
    done
else
    echo "Xvfb is not installed: no live figures (scripts/install-deps.sh installs it)" >&2
fi

python3 - "$out" <<'PY'
import json, math, os, re, sys

rows = []
for name in sorted(os.listdir(sys.argv[1])):
    with open(os.path.join(sys.argv[1], name)) as f:
        text = f.read()
    # A program none of whose benchmarks the filter matched writes nothing.
    found = json.loads(text)["benchmarks"] if text.strip() else []
    # The live program runs twice; its rows say which way.
    way = re.match(r"bench_live_(\w+)\.json", name)
    for b in found:
        if way:
            b["name"] = f"{b['name']}/{way.group(1)}"
    rows += found

def label(b):
    return re.sub(r"/(iterations:\d+|real_time|manual_time)", "", b["name"])

times = {}
print(f"{'benchmark':<44} {'time':>12} {'unit':<4}  extra")
for b in rows:
    name = label(b)
    extra = "  ".join(f"{k}={b[k]:.{digits}f}"
                      for k, digits in (("bytes_per_edit", 0), ("bytes_per_component", 0),
                                        ("times_text", 2), ("windows", 0), ("median_us", 0),
                                        ("p95_us", 0)) if k in b)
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
