#!/usr/bin/env bash
# The benchmark: velmo (the default mode and -x) against the floor
# (bench/floor.cpp) and, when they are installed, pandoc and latex2rtf, on
# inputs of 1, 10 and 100 MB.
#
#   bench/run.sh            full run; the report goes to stdout and to
#                           $BENCH_DIR/report.md
#   bench/run.sh --smoke    tiny input, one run of each program: checks that
#                           everything builds and runs; no timing is judged
#
# Settings (environment): RUNS (5), SIZES ("1 10 100"), PEER_TIMEOUT in
# seconds per peer run (120), BENCH_DIR (build-bench/work under the
# repository root), BUILD_DIR (build-bench), BASELINE (a git revision: its
# velmo is built too and timed beside today's, as velmo-base).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
smoke=0
if [[ ${1:-} == --smoke ]]; then smoke=1; shift; fi
if (($# > 0)); then
    echo "usage: bench/run.sh [--smoke]" >&2
    exit 2
fi

runs=${RUNS:-5}
sizes=${SIZES:-"1 10 100"}
peer_timeout=${PEER_TIMEOUT:-120}
build=${BUILD_DIR:-$root/build-bench}
work=${BENCH_DIR:-$build/work}
if ((smoke)); then
    runs=1
    sizes=0
    work=${BENCH_DIR:-$build/smoke}
fi

if [[ ! -x /usr/bin/time ]]; then
    echo "bench/run.sh: /usr/bin/time is missing (apt-get install -y time)" >&2
    exit 1
fi

# --- builds -----------------------------------------------------------------
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELMO_TESTS=OFF >/dev/null
cmake --build "$build" --target velmo -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
velmo="$build/velmo"
baseline=${BASELINE:-}
velmo_base=""
if [[ -n $baseline ]] && ((!smoke)); then
    base_src="$build/baseline-src"
    rm -rf "$base_src"
    mkdir -p "$base_src"
    git -C "$root" archive "$baseline" | tar -x -C "$base_src"
    cmake -S "$base_src" -B "$build/baseline" -DCMAKE_BUILD_TYPE=Release -DVELMO_TESTS=OFF >/dev/null
    cmake --build "$build/baseline" --target velmo -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
    velmo_base="$build/baseline/velmo"
fi
mkdir -p "$work"
work=$(cd "$work" && pwd)
floor="$work/floor"
g++ -std=c++20 -O2 -Wall -Wextra -o "$floor" "$root/bench/floor.cpp"

have_pandoc=0; command -v pandoc >/dev/null && have_pandoc=1
have_l2r=0; command -v latex2rtf >/dev/null && have_l2r=1

# --- inputs -----------------------------------------------------------------
"$root/bench/make_inputs.sh" "$work" $sizes
inputs=()
for s in $sizes; do inputs+=("mix$s" "nolab$s"); done
if ((have_pandoc || have_l2r)); then
    accept="$work/accept.sh"
    {
        echo '#!/usr/bin/env bash'
        ((have_l2r)) && echo 'timeout 20 latex2rtf -o peer.rtf "$1" || exit 1'
        ((have_pandoc)) && echo 'timeout 20 pandoc -f latex -t rtf -s "$1" -o peer.rtf || exit 1'
        echo 'exit 0'
    } >"$accept"
    chmod +x "$accept"
    "$root/bench/make_inputs.sh" --accept "$accept" "$work" $sizes
    for s in $sizes; do inputs+=("common$s"); done
fi
cp "$root/preamble.rtf" "$work/"
mkdir -p "$work/peer"

# The median of a[1..n] (the lower middle for even n); plain awk has no sort.
awk_middle='function middle(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) { t = a[i] + 0; for (j = i - 1; j >= 1 && a[j] + 0 > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    return a[int((n + 1) / 2)]
}'

# --- measuring --------------------------------------------------------------
results="$work/results.tsv"   # input tool run seconds max_rss_kb status
: >"$results"

# measure INPUT TOOL RUN TIMEOUT CMD...: one timed run in $work.
measure() {
    local input=$1 tool=$2 run=$3 limit=$4
    shift 4
    local start end status rss
    start=$EPOCHREALTIME
    set +e
    (cd "$work" && /usr/bin/time -f %M -o "$work/rss.txt" timeout "$limit" "$@" \
        </dev/null >"$work/$tool.stdout" 2>"$work/$tool.stderr")
    status=$?
    set -e
    end=$EPOCHREALTIME
    rss=$(tail -n 1 "$work/rss.txt" 2>/dev/null || echo 0)
    [[ $rss =~ ^[0-9]+$ ]] || rss=0
    printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$input" "$tool" "$run" \
        "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", b - a }')" "$rss" "$status" >>"$results"
}

passes_of() {  # the number of "Translating" lines velmo printed for INPUT
    grep -c '^.*Translating ' "$work/velmo.$1.stdout" || true
}

# A peer is skipped at a size when its median at the size before, scaled by
# the size ratio, would exceed the timeout; the report extrapolates then.
peer_predicted() {  # TOOL INPUT_PREFIX SIZE -> predicted seconds or ""
    local tool=$1 prefix=$2 size=$3 prev="" s
    for s in $sizes; do
        ((s < size)) && prev=$s
    done
    [[ -z $prev ]] && return 0
    awk -F'\t' -v i="$prefix$prev" -v t="$tool" -v k="$size" -v p="$prev" '
        $1 == i && $2 == t && $6 == 0 { v[++n] = $4 }
        '"$awk_middle"'
        END { if (n) printf "%.3f", middle(v, n) * k / p }' "$results"
}

for input in "${inputs[@]}"; do
    size=${input//[a-z]/}
    # Velmo's first run decides how many passes the floor makes.
    (cd "$work" && "$velmo" "$input" </dev/null >"$work/velmo.$input.stdout" 2>&1) ||
        { echo "velmo failed on $input" >&2; exit 1; }
    passes=$(passes_of "$input")
    echo "$input: $(wc -c <"$work/$input.tex") bytes, velmo runs $passes pass(es)" >&2
    for ((run = 1; run <= runs; run++)); do
        measure "$input" velmo "$run" 600 "$velmo" "$input"
        [[ -n $velmo_base && $input != common* ]] && measure "$input" velmo-base "$run" 600 "$velmo_base" "$input"
        # -notex: the TeX pictures of the bodies are pdflatex's time, not velmo's.
        measure "$input" velmo-x "$run" 600 "$velmo" -x -notex "$input"
        measure "$input" floor "$run" 600 "$floor" "$input.tex" "floor.rtf" "$passes"
        [[ $input == common* || $input == mix* ]] || continue
        for tool in latex2rtf pandoc; do
            [[ $tool == pandoc ]] && ((!have_pandoc)) && continue
            [[ $tool == latex2rtf ]] && ((!have_l2r)) && continue
            # On the mixed input the peers run once, to record whether they take it.
            [[ $input == mix* && $run -gt 1 ]] && continue
            prefix=${input%%[0-9]*}
            pred=$(peer_predicted "$tool" "$prefix" "$size")
            if [[ -n $pred ]] && awk -v p="$pred" -v t="$peer_timeout" 'BEGIN { exit !(p > t) }'; then
                ((run == 1)) && printf '%s\t%s\t0\t%s\t0\tskipped\n' "$input" "$tool" "$pred" >>"$results"
                continue
            fi
            # A slow peer runs once per size.
            if ((run > 1)) && [[ -n $pred ]] && awk -v p="$pred" 'BEGIN { exit !(p > 10) }'; then continue; fi
            if [[ $tool == pandoc ]]; then
                measure "$input" pandoc "$run" "$peer_timeout" pandoc -f latex -t rtf -s "$input.tex" -o peer/pandoc.rtf
            else
                measure "$input" latex2rtf "$run" "$peer_timeout" latex2rtf -o peer/latex2rtf.rtf "$input.tex"
            fi
        done
    done
done

# --- report -----------------------------------------------------------------
report="$work/report.md"
{
    echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'); $(date -u '+%Y-%m-%d %H:%M UTC')"
    echo "Runs per program and input: $runs (median; slow peers once, see below)."
    echo
    awk -F'\t' -v runs="$runs" '
        function median(key,   n, a) {
            n = split(times[key], a, " ")
            return n ? middle(a, n) : -1
        }
        '"$awk_middle"'

        function maxrss(key,   n, i, a, m) {
            n = split(rsss[key], a, " "); m = 0
            for (i = 1; i <= n; i++) if (a[i] + 0 > m) m = a[i] + 0
            return m
        }
        {
            key = $1 SUBSEP $2
            if (!(key in seen)) { seen[key] = 1; order[++n] = key }
            bytes[$1] = bytes[$1]
            if ($6 == "skipped") { skipped[key] = $4; next }
            if ($6 != 0) { bad[key] = $6; next }
            times[key] = times[key] " " $4
            rsss[key] = rsss[key] " " $5
        }
        END {
            print "| input | program | median s | MB/s | peak RSS MB | vs velmo | note |"
            print "|---|---|---:|---:|---:|---:|---|"
            for (i = 1; i <= n; i++) {
                split(order[i], k, SUBSEP)
                input = k[1]; tool = k[2]
                size = input; gsub(/[a-z]/, "", size)
                mb = sizes[input]
                if (mb == "") {
                    cmd = "wc -c < \"" w "/" input ".tex\""
                    cmd | getline b; close(cmd); mb = b / 1e6; sizes[input] = mb
                }
                v = median(input SUBSEP "velmo")
                if (order[i] in skipped) {
                    printf "| %s | %s | ~%.1f | | | ~%.0fx | not run: extrapolated from the size before |\n", input, tool, skipped[order[i]], skipped[order[i]] / v
                    continue
                }
                m = median(order[i])
                if (m < 0) {
                    printf "| %s | %s | | | | | failed, status %s (input rejected or timed out) |\n", input, tool, bad[order[i]]
                    continue
                }
                note = ""
                if (order[i] in bad) note = "some runs failed, status " bad[order[i]]
                ratio = (tool == "velmo") ? "1" : sprintf("%.1fx", m / v)
                if (tool == "floor") ratio = sprintf("%.2f (velmo/floor)", v / m)
                if (tool == "velmo-base") ratio = sprintf("%.2f (velmo/base)", v / m)
                printf "| %s | %s | %.4f | %.1f | %.1f | %s | %s |\n", input, tool, m, mb / m, maxrss(order[i]) / 1024, ratio, note
            }
        }' w="$work" "$results"
    echo
    echo "Growth from the smallest to the largest input (median time per MB, peak RSS):"
    first=${sizes%% *}; last=${sizes##* }
    for kind in mix nolab common; do
        for tool in velmo floor latex2rtf pandoc; do
            awk -F'\t' -v a="$kind$first" -v b="$kind$last" -v t="$tool" -v w="$work" '
                function med(s,   n, x) { n = split(s, x, " "); return n ? middle(x, n) : -1 }
                '"$awk_middle"'

                $2 == t && $6 == 0 && $1 == a { ta = ta " " $4; if ($5 > ra) ra = $5 }
                $2 == t && $6 == 0 && $1 == b { tb = tb " " $4; if ($5 > rb) rb = $5 }
                END {
                    if (ta == "" || tb == "" || a == b) exit
                    ("wc -c < " w "/" a ".tex") | getline sa; ("wc -c < " w "/" b ".tex") | getline sb
                    pa = med(ta) / sa * 1e6; pb = med(tb) / sb * 1e6
                    printf "- %s on %s: %.4f s/MB -> %.4f s/MB (x%.2f); RSS %.1f -> %.1f MB\n", t, a " -> " b, pa, pb, pb / pa, ra / 1024, rb / 1024
                }' "$results"
        done
    done
} >"$report"
cat "$report"

if ((smoke)); then
    # Every program that ran must have run cleanly on the smoke input, and
    # velmo must have taken two passes on the labelled one and one on the other.
    [[ $(passes_of mix0) == 2 ]] || { echo "smoke: mix0 did not run two passes" >&2; exit 1; }
    [[ $(passes_of nolab0) == 1 ]] || { echo "smoke: nolab0 did not run one pass" >&2; exit 1; }
    if awk -F'\t' '($2 == "velmo" || $2 == "floor") && $6 != 0 { bad = 1 } END { exit !bad }' "$results"; then
        echo "smoke: velmo or the floor failed" >&2
        exit 1
    fi
    echo "smoke: ok"
fi
