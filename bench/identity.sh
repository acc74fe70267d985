#!/usr/bin/env bash
# Converts every document of the corpus with one velmo binary and keeps, per
# document, the .rtf written, stdout, stderr and the exit status, so that two
# binaries can be compared byte for byte:
#
#   bench/identity.sh BUILD/velmo OUTDIR        # capture
#   diff -r OUTDIR_before OUTDIR_after          # compare
#
# Each document is copied into its own temporary directory together with the
# project's preamble.rtf; velmo runs there on the bare name. The corpus is
# read from ../shared/corpus (relative to the repository root); without it
# the script says so and ends with status 0.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
velmo=$(realpath "${1:?usage: identity.sh VELMO OUTDIR}")
out=$(mkdir -p "${2:?usage: identity.sh VELMO OUTDIR}" && cd "$2" && pwd)
corpus="$root/../shared/corpus"

if [[ ! -d $corpus ]]; then
    echo "identity.sh: no corpus at $corpus; nothing compared"
    exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for tex in "$corpus"/*.tex "$root"/examples/*.tex; do
    name=$(basename "$tex" .tex)
    dir="$work/$name"
    mkdir -p "$dir"
    cp "$tex" "$dir/"
    cp "$root/preamble.rtf" "$dir/"
    set +e
    (cd "$dir" && "$velmo" "$name" >stdout 2>stderr)
    status=$?
    set -e
    mkdir -p "$out/$name"
    cp "$dir/stdout" "$dir/stderr" "$out/$name/"
    echo "$status" >"$out/$name/status"
    if [[ -f $dir/$name.rtf ]]; then cp "$dir/$name.rtf" "$out/$name/"; fi
done
echo "identity.sh: $(ls "$out" | wc -l) documents captured in $out"
