#!/usr/bin/env bash
# Installs what is missing, builds, and starts Lobrix. Arguments are passed on.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
BUILD=${BUILD:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
if [ $# -eq 0 ] && [ -f examples/cycloid-roller.txt ]; then
  set -- examples/cycloid-roller.txt
fi
exec "$BUILD/lobrix" "$@"
