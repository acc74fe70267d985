#!/usr/bin/env bash
# Builds velmo and runs every test twice: a release build in build/, then a
# build with AddressSanitizer and UndefinedBehaviorSanitizer in build-san/.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc 2>/dev/null || echo 2)

# The fuzzing runs need clang with libFuzzer, the benchmark's smoke run
# /usr/bin/time; .ci/run installs them (and LibreOffice for the reader test).
missing=()
command -v clang++ >/dev/null || missing+=(clang libclang-rt-14-dev)
[ -x /usr/bin/time ] || missing+=(time)
if [ "${#missing[@]}" -gt 0 ]; then
  echo "test.sh: missing ${missing[*]}: apt-get install -y ${missing[*]} (or run .ci/run as root)" >&2
  exit 1
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVELMO_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-san -DVELMO_SANITIZE=ON -DVELMO_WERROR=ON
cmake --build build-san -j "$jobs"
ctest --test-dir build-san --output-on-failure -j "$jobs"

# The fuzz targets (clang, libFuzzer) replay their saved inputs, each once: the
# seeds, what earlier exploring runs kept and every past finding. Exploring
# runs are made by hand (fuzz/README.md), so a new finding never fails a
# submission by chance.
fuzz/run.sh --replay

# The benchmark, as a quick smoke run on a tiny input (no timing is judged): bench/README.md.
bench/run.sh --smoke
