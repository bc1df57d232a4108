#!/usr/bin/env bash
# Runs every benchmark of a Release build folder (default build-bench), then the side-by-side
# comparison with other highlighters where bench/compare.sh exists.
set -euo pipefail
build=${1:-build-bench}
here=$(cd "$(dirname "$0")" && pwd)
for b in "$build"/bench/bench_*; do
    [[ -x "$b" ]] || continue
    echo "== $(basename "$b")"
    "$b" --benchmark_min_time=1
done
if [[ -x "$here/compare.sh" ]]; then
    "$here/compare.sh" "$build"
fi
