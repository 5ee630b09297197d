#!/bin/sh
# scripts/fuzz.sh TARGET SECONDS [LIBFUZZER OPTIONS...]
# Builds the libFuzzer targets with clang (build/fuzz; QEL_JOBS jobs) and fuzzes TARGET for
# SECONDS, starting from its seed corpus and growing a working corpus in build/fuzz/corpus/TARGET.
# A crash is left as build/fuzz/TARGET-crash-*; once fixed, copy it into fuzz/corpus/TARGET/ so
# that the test command replays it from then on. Targets: formfile reader mask dib writer codepage.
set -eu

if [ $# -lt 2 ]; then
    sed -n '2,7s/^# \{0,1\}//p' "$0" >&2
    exit 2
fi
target=$1
seconds=$2
shift 2

root=$(cd "$(dirname "$0")/.." && pwd)
seeds=$root/fuzz/corpus/$target
if [ ! -d "$seeds" ]; then
    echo "fuzz.sh: no target $target (no folder $seeds)" >&2
    exit 2
fi
build=$root/build/fuzz
cd "$root"
. scripts/lib/builds.sh
qel_configure fuzz
cmake --build "$build" -j "$QEL_JOBS" --target "${target}_fuzz"

work=$build/corpus/$target
mkdir -p "$work"
dict=
if [ -f "$root/fuzz/$target.dict" ]; then
    dict=-dict=$root/fuzz/$target.dict
fi
cd "$build"
# The working corpus comes first: new inputs go there, the seeds stay as they are.
exec "$build/fuzz/${target}_fuzz" "$work" "$seeds" $dict -max_total_time="$seconds" \
    -artifact_prefix="$build/$target-" -print_final_stats=1 "$@"
