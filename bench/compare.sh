#!/usr/bin/env bash
# Side-by-side HTML export speed of morvel-cli and the highlighters Debian ships (pygments,
# source-highlight, highlight) on the same inputs: one large C++ file, one large Python file
# (when morvel knows Python), and a tree of about 2,000 C/C++ headers from /usr/include.
# Usage: bench/compare.sh [BUILD_DIR]   (default build-bench; needs hyperfine and the peers,
# which `scripts/install-deps.sh --bench` installs)
set -euo pipefail
build=${1:-build-bench}
cli=$(cd "$build" && pwd)/src/cli/morvel-cli
[[ -x "$cli" ]] || { echo "compare.sh: $cli not built" >&2; exit 1; }
for tool in hyperfine source-highlight highlight; do
    command -v "$tool" >/dev/null || { echo "compare.sh: $tool missing (scripts/install-deps.sh --bench)" >&2; exit 1; }
done
# Debian's pygments, not one of another Python installation.
pygmentize=/usr/bin/pygmentize
python=/usr/bin/python3
[[ -x "$pygmentize" ]] || pygmentize=$(command -v pygmentize)

work=$(mktemp -d /tmp/morvel-compare-XXXXXX)
trap 'rm -rf "$work"' EXIT

# Inputs: large single files made of real sources, and a copy of the header tree.
find /usr/include/c++ -name "*.h" -size -400k | sort | xargs cat 2>/dev/null | head -c 4000000 > "$work/large.cpp" || true
python_src=$(ls -d /usr/lib/python3*/ | head -n1)
find "$python_src" -maxdepth 1 -name "*.py" | sort | xargs cat 2>/dev/null | head -c 4000000 > "$work/large.py" || true
mkdir "$work/tree"
(cd /usr/include && find . -name "*.h" -size -400k | sort > "$work/all-headers.txt" &&
    head -n 2000 "$work/all-headers.txt" | xargs cp --parents -t "$work/tree")
tree_files=$(find "$work/tree" -name '*.h' | wc -l)
tree_bytes=$(find "$work/tree" -name '*.h' -print0 | du -cb --files0-from=- | tail -n1 | cut -f1)

results="$work/results.tsv"
: > "$results"

# measure NAME INPUT_BYTES RUNS COMMAND: hyperfine's mean wall time and user+system CPU time.
measure() {
    local name=$1 bytes=$2 runs=$3 cmd=$4
    hyperfine --style none --warmup 1 --runs "$runs" --export-json "$work/h.json" "$cmd" >/dev/null 2>&1 ||
        { echo "compare.sh: '$name' failed: $cmd" >&2; return 1; }
    "$python" - "$work/h.json" "$name" "$bytes" >> "$results" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"][0]
bytes_ = int(sys.argv[3])
cpu = r["user"] + r["system"]
print(f"{sys.argv[2]}\t{r['mean']:.4f}\t{cpu:.4f}\t{bytes_ / r['mean'] / 1e6:.2f}\t{bytes_ / cpu / 1e6:.2f}")
PY
}

single_file() {
    local label=$1 file=$2 lexer=$3 language=$4
    local bytes
    bytes=$(stat -c %s "$file")
    echo "== $label: $(basename "$file"), $((bytes / 1000)) kB"
    measure "morvel $label" "$bytes" 10 "$cli export --language '$language' --output $work/m.html $file"
    measure "pygments $label" "$bytes" 3 "$pygmentize -f html -O full -l $lexer -o $work/p.html $file"
    measure "source-highlight $label" "$bytes" 3 "source-highlight -s $lexer -f html -i $file -o $work/s.html"
    measure "highlight $label" "$bytes" 3 "highlight -S $lexer -O html -i $file -o $work/h.html"
}

single_file "C++ file" "$work/large.cpp" cpp "C++"
if "$cli" languages | cut -f2 | grep -qx Python; then
    single_file "Python file" "$work/large.py" python Python
else
    echo "== Python file: skipped, morvel-cli has no Python highlighter yet"
fi

echo "== header tree: $tree_files files, $((tree_bytes / 1000)) kB"
list="$work/tree-files.txt"
find "$work/tree" -name '*.h' | sort > "$list"
measure "morvel tree --jobs 1" "$tree_bytes" 5 "$cli batch --language C++ --jobs 1 $work/tree"
measure "morvel tree --jobs 2" "$tree_bytes" 5 "$cli batch --language C++ --jobs 2 $work/tree"
mkdir -p "$work/out-s" "$work/out-h"
measure "pygments tree" "$tree_bytes" 1 "$python -c \"
import sys
from pygments import highlight
from pygments.lexers import CppLexer
from pygments.formatters import HtmlFormatter
lexer, formatter = CppLexer(), HtmlFormatter(full=True)
for path in open('$list').read().split():
    with open(path, encoding='utf-8', errors='replace') as f, open(path + '.p.html', 'w') as out:
        out.write(highlight(f.read(), lexer, formatter))
\""
measure "source-highlight tree" "$tree_bytes" 1 "xargs source-highlight -s cpp -f html --output-dir=$work/out-s < $list"
measure "highlight tree" "$tree_bytes" 1 "xargs highlight -S cpp -O html -d $work/out-h < $list"

echo
"$python" - "$results" <<'PY'
import sys
rows = [line.rstrip("\n").split("\t") for line in open(sys.argv[1])]
def group(name):
    return name.split(" ", 1)[1].replace("--jobs 1", "").replace("--jobs 2", "").strip()
print(f"{'tool and input':34} {'wall s':>8} {'cpu s':>8} {'MB/s wall':>10} {'MB/s cpu':>9} {'morvel x faster (wall)':>26}")
best = {}
for name, wall, cpu, mbw, mbc in rows:
    if name.startswith("morvel"):
        best.setdefault(group(name), float(wall))
for name, wall, cpu, mbw, mbc in rows:
    ratio = "" if name.startswith("morvel") else f"{float(wall) / best[group(name)]:.1f}"
    print(f"{name:34} {float(wall):8.3f} {float(cpu):8.3f} {float(mbw):10.1f} {float(mbc):9.1f} {ratio:>26}")
walls = {name: float(wall) for name, wall, *_ in rows}
if "morvel tree --jobs 1" in walls and "morvel tree --jobs 2" in walls:
    print(f"\nbatch speed-up --jobs 2 over --jobs 1: {walls['morvel tree --jobs 1'] / walls['morvel tree --jobs 2']:.2f}")
PY
