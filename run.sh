#!/usr/bin/env bash
# Installs what is missing, builds, and starts Lobrix. Arguments are passed on.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/build.sh
if [ $# -eq 0 ] && [ -f examples/cycloid-roller.txt ]; then
  set -- examples/cycloid-roller.txt
fi
exec "$BUILD/lobrix" "$@"
