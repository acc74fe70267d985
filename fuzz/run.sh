#!/usr/bin/env bash
# Builds velmo_fuzz (clang++, libFuzzer, ASan, UBSan) and fuzzes for a bounded time,
# or replays the saved inputs of every target once.
#
#   fuzz/run.sh [SECONDS]      an exploring run, default 60; the long run is fuzz/run.sh 1800
#   fuzz/run.sh --replay       every target: its seeds, fuzz/corpus/TARGET and
#                              fuzz/regressions/TARGET, each input run once (the test command)
#
# Environment:
#   VELMO_FUZZ_TARGET  velmo_fuzz (whole runs, the default), velmo_scan_fuzz
#                      (the translator's fast path against its plain walk),
#                      velmo_math_fuzz (the formula writer of the extended mode),
#                      velmo_image_header_fuzz (the PNG and JPEG header readers)
#                      velmo_tabular_fuzz (the table writer), velmo_encoding_fuzz
#                      (the input encodings) or velmo_bib_fuzz (.bib databases, biber's .bbl)
#   VELMO_FUZZ_BUILD   build directory (default build-fuzz)
#   VELMO_FUZZ_JOBS    parallel fuzzing processes (default 1)
#
# The corpus grows in BUILD/fuzz/corpus and is kept between runs; the seeds are
# made afresh in BUILD/fuzz/seeds. A crash, leak, sanitizer report, timeout or
# broken rule of the target leaves its input in BUILD/fuzz/artifacts and makes
# this script fail.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
TARGETS=(velmo_fuzz velmo_scan_fuzz velmo_math_fuzz velmo_image_header_fuzz velmo_tabular_fuzz velmo_encoding_fuzz velmo_bib_fuzz)
if [ "${1:-}" = "--replay" ] && [ -z "${VELMO_FUZZ_TARGET:-}" ]; then
    for t in "${TARGETS[@]}"; do
        VELMO_FUZZ_TARGET=$t "$0" --replay
    done
    exit 0
fi
replay=""
if [ "${1:-}" = "--replay" ]; then
    replay=1
    shift
fi
seconds=${1:-60}
build=${VELMO_FUZZ_BUILD:-build-fuzz}
jobs=${VELMO_FUZZ_JOBS:-1}
target=${VELMO_FUZZ_TARGET:-velmo_fuzz}
case "$target" in
    velmo_fuzz) max_len=16384 ;;
    velmo_scan_fuzz) max_len=2048 ;;   # every line is translated twice, once trying every row
    velmo_math_fuzz) max_len=4096 ;;
    velmo_image_header_fuzz) max_len=4096 ;;
    velmo_tabular_fuzz) max_len=4096 ;;
    velmo_encoding_fuzz) max_len=16384 ;;
    velmo_bib_fuzz) max_len=8192 ;;
    *) echo "fuzz/run.sh: unknown target $target" >&2; exit 2 ;;
esac

if [ -e /usr/local/src/preamble.rtf ]; then
    echo "fuzz/run.sh: /usr/local/src/preamble.rtf exists; velmo would copy it instead of the test preamble" >&2
    exit 1
fi

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMO_FUZZ=ON -DVELMO_SANITIZE=ON -DVELMO_TESTS=OFF >/dev/null
cmake --build "$build" --target "$target" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

work="$(cd "$build" && pwd)/fuzz"
[ "$target" = velmo_fuzz ] || work="$(cd "$build" && pwd)/$target"
mkdir -p "$work/corpus" "$work/artifacts"
if [ "$target" = velmo_bib_fuzz ]; then
    # a small database of each kind of entry, and the bibliography cases' one
    rm -rf "$work/seeds"
    mkdir -p "$work/seeds"
    printf '@string{j = "J"}\n@article{a, author = {A. One and von Two, B. and others}, title = {T {X}}, journal = j # " x", year = 1999, month = jan, crossref = {b}}\n@book(b, editor = "E", title = {B}, publisher = {P})\n@comment{c}\n@preamble{"p"}\n' >"$work/seeds/bib"
    awk '/^file: refs.bib$/ {f = 1; next} f && /^```$/ {exit} f' "$root/tests/cases/x_bibliography.txt" >"$work/seeds/refs" || true
    # the databases and .bbl files of the cases against BibTeX and biber (cut to the length bound)
    for f in "$root"/tests/bibtex/databases/*.bib "$root"/tests/bibtex/expected/*.bbl; do
        [ -f "$f" ] && head -c "$max_len" "$f" >"$work/seeds/$(basename "$f")"
    done
elif [ "$target" = velmo_image_header_fuzz ]; then
    # the front of a PNG (IHDR, pHYs) and of a JPEG (JFIF, a frame header)
    rm -rf "$work/seeds"
    mkdir -p "$work/seeds"
    printf '\211PNG\r\n\032\n\0\0\0\rIHDR\0\0\0(\0\0\0\024\010\002\0\0\0\0\0\0\0\0\0\0\011pHYs\0\0\056\043\0\0\056\043\001\0\0\0\0' \
        >"$work/seeds/png"
    printf '\377\330\377\340\0\020JFIF\0\001\001\001\001\054\001\054\0\0\377\300\0\013\010\0\036\0\036\001\001\021\0\377\331' \
        >"$work/seeds/jpeg"
else
    fuzz/make_seeds.sh "$work/seeds"
fi

if [ -n "$replay" ]; then
    # Every saved input once, none shortened: what the last exploring runs
    # kept, and each past finding.
    dirs=("$work/seeds")
    for d in "$root/fuzz/corpus/$target" "$root/fuzz/regressions/$target"; do
        [ -d "$d" ] && dirs+=("$d")
    done
    count=$(find "${dirs[@]}" -type f | wc -l)
    status=0
    ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
    UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
        "$(cd "$build" && pwd)/fuzz/$target" -runs=0 -timeout=20 -rss_limit_mb=2048 \
        -artifact_prefix="$work/artifacts/" "${dirs[@]}" 2>"$work/replay.log" || status=$?
    if [ "$status" -ne 0 ]; then
        tail -n 40 "$work/replay.log"
        echo "fuzz/run.sh: $target failed on a saved input; see $work/replay.log and $work/artifacts/" >&2
        exit 1
    fi
    echo "fuzz/run.sh: $target replayed $count saved inputs without a finding"
    exit 0
fi

args=(
    -max_total_time="$seconds"
    -dict="$root/fuzz/velmo.dict"
    -max_len="$max_len"
    -timeout=20
    -rss_limit_mb=2048
    -print_final_stats=1
    -artifact_prefix="$work/artifacts/"
)
if [ "$jobs" -gt 1 ]; then
    args+=(-fork="$jobs" -ignore_crashes=0)
fi

status=0
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
    "$(cd "$build" && pwd)/fuzz/$target" "${args[@]}" "$work/corpus" "$work/seeds" 2>"$work/fuzz.log" || status=$?
tail -n 25 "$work/fuzz.log"
if [ "$status" -ne 0 ]; then
    echo "fuzz/run.sh: $target ended with status $status; see $work/fuzz.log and $work/artifacts/" >&2
    exit 1
fi
echo "fuzz/run.sh: $target, ${seconds}s without a finding"
