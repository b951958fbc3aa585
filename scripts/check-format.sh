#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it with the
# root .clang-format, and names those files. `clang-format -i FILE...` mends them.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "format: clang-format is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
if ! files=$(git ls-files -- '*.cpp' '*.h' 2>/dev/null); then
  echo "format: not a git work tree: the tracked files are not known" >&2
  exit 1
fi

# One clang-format per file, on every core; prints the name of each file that differs.
differing=$(printf '%s\n' "$files" | xargs -r -d '\n' -P "$(nproc)" -n 1 \
  sh -c 'clang-format --style=file "$1" | cmp -s - "$1" || echo "$1"' sh | sort)
total=$(printf '%s\n' "$files" | grep -c .)
if [ -n "$differing" ]; then
  count=$(printf '%s\n' "$differing" | grep -c .)
  echo "format: $count of $total C++ files differ from .clang-format:"
  sed 's/^/  /' <<<"$differing"
  echo "format: clang-format -i on them mends it (FORMAT_CHECK=0 skips this check)"
  exit 1
fi
echo "format: $total C++ files follow .clang-format"
