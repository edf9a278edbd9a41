#!/usr/bin/env bash
# The folders depend one way: the window folders (canvas, frame, dialogs) may include the model
# and its operations, never the other way round. Only the entry point, which chooses between the
# console and the window application, and the window application itself (with its start-up
# probe) may include them from outside. Prints every include that breaks this and exits non-zero
# on any.
set -euo pipefail
cd "$(dirname "$0")/.."
allowed='^src/app/(main\.cpp|VorlentApp\.(cpp|h)|StartTiming\.cpp):'
bad=$(grep -rnE '#include "(canvas|frame|dialogs)/' src fuzz bench/tools 2>/dev/null |
    grep -vE '^src/(canvas|frame|dialogs)/' | grep -vE "$allowed" || true)
if [ -n "$bad" ]; then
    echo "Includes of the window folders from outside them:"
    echo "$bad"
    exit 1
fi
# The model itself knows nothing of the operations either.
bad=$(grep -rnE '#include "(document|app)/' src/model src/shapes 2>/dev/null || true)
if [ -n "$bad" ]; then
    echo "The model or its elements include an operation or the application:"
    echo "$bad"
    exit 1
fi
# No two folders include each other, but for the one circle of the design: an element knows the
# model it belongs to, and the model holds its elements.
bad=$(python3 - <<'PY'
import os, re, itertools
deps = {}
for folder in sorted(os.listdir("src")):
    for root, _, files in os.walk(os.path.join("src", folder)):
        for name in files:
            with open(os.path.join(root, name), encoding="utf-8") as f:
                for used in re.findall(r'#include "([a-z]+)/', f.read()):
                    if used != folder:
                        deps.setdefault(folder, set()).add(used)
allowed = {frozenset({"model", "shapes"})}
for a, b in itertools.combinations(sorted(deps), 2):
    if b in deps.get(a, ()) and a in deps.get(b, ()) and frozenset({a, b}) not in allowed:
        print(f"src/{a} and src/{b} include each other")
PY
)
if [ -n "$bad" ]; then
    echo "$bad"
    exit 1
fi
echo "layers: 1 passed, 0 failed"
