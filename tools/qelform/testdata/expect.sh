#!/usr/bin/env bash
# Runs a command and checks how it ended:
#   expect.sh [--status N] [--out TEXT] [--err TEXT] [--out-is LINE] [--err-is LINE] [--no-display]
#             [--png-size FILE WxH] [--pixel FILE X Y RRGGBB] -- COMMAND...
# --out and --err look for TEXT in standard output and standard error; --out-is and --err-is
# want that stream to be exactly the one LINE; --png-size and --pixel
# look at a PNG the command wrote (through $QELFORM_PROBE). Exits non-zero with the reasons.
set -uo pipefail

status=0
outs=() errs=() sizes=() pixels=() out_is= err_is= out_set=0 err_set=0
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    case "$1" in
    --status) status=$2; shift 2 ;;
    --out) outs+=("$2"); shift 2 ;;
    --err) errs+=("$2"); shift 2 ;;
    --out-is) out_is=$2; out_set=1; shift 2 ;;
    --err-is) err_is=$2; err_set=1; shift 2 ;;
    --no-display) unset DISPLAY; shift ;;
    --png-size) sizes+=("$2 $3"); shift 3 ;;
    --pixel) pixels+=("$2 $3 $4 $5"); shift 5 ;;
    *) echo "expect.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
[ "${1:-}" = "--" ] || { echo "expect.sh: no command after --" >&2; exit 2; }
shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$@" >"$work/out" 2>"$work/err"
got=$?
failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }

[ "$got" -eq "$status" ] || fail "exit status $got, expected $status"
for text in "${outs[@]}"; do
    grep -qF -- "$text" "$work/out" || fail "standard output lacks: $text"
done
for text in "${errs[@]}"; do
    grep -qF -- "$text" "$work/err" || fail "standard error lacks: $text"
done
if [ "$out_set" -eq 1 ] && [ "$(cat "$work/out")" != "$out_is" ]; then
    fail "standard output is not exactly: $out_is"
fi
if [ "$err_set" -eq 1 ] && [ "$(cat "$work/err")" != "$err_is" ]; then
    fail "standard error is not exactly: $err_is"
fi
for entry in "${sizes[@]}"; do
    read -r file size <<<"$entry"
    shown=$("$QELFORM_PROBE" size "$file") || fail "cannot read $file"
    [ "$shown" = "$size" ] || fail "$file is $shown, expected $size"
done
for entry in "${pixels[@]}"; do
    read -r file x y color <<<"$entry"
    shown=$("$QELFORM_PROBE" pixel "$file" "$x" "$y") || fail "cannot read $file"
    [ "$shown" = "$color" ] || fail "$file at ($x, $y) is $shown, expected $color"
done
if [ "$failed" -ne 0 ]; then
    echo "--- command: $*" >&2
    echo "--- standard output:" >&2; cat "$work/out" >&2
    echo "--- standard error:" >&2; cat "$work/err" >&2
fi
exit "$failed"
