#!/usr/bin/env bash
# The folders depend one way: the window folders (canvas, frame, dialogs) may include the model
# and its operations, never the other way round. Only the entry point, which chooses between the
# console and the window application, and the window application itself may include them from
# outside. Prints every include that breaks this and exits non-zero on any.
set -euo pipefail
cd "$(dirname "$0")/.."
allowed='^src/app/(main|VorlentApp)\.cpp:'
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
echo "layers: 1 passed, 0 failed"
