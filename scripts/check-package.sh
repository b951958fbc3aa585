#!/usr/bin/env bash
# Makes the Debian package in a build tree and checks it with lintian (an error fails).
# With --install it is also tried for real: apt installs it, the installed program
# opens an installed example under Xvfb, ends through its menu and leaves its settings
# in $XDG_CONFIG_HOME/lobrix, and the package is removed again. --install needs root
# and the dpkg lock for a few seconds; recommended packages (qt6-wayland) are not
# installed, so that the machine is left as it was.
#   scripts/check-package.sh [--install] [build-dir]
set -euo pipefail

install=0
if [ "${1:-}" = "--install" ]; then install=1; shift; fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)

cd "$build"
rm -f lobrix_*.deb
cpack -G DEB >/dev/null
deb=$(ls lobrix_*.deb)
echo "package: $build/$deb"
dpkg-deb -f "$deb" Depends Recommends
# Tags only; `lintian --info TAG` explains one.
lintian --display-info --pedantic "$deb" 2>/dev/null | tee lintian.log || true
if grep -q '^E:' lintian.log; then echo "lintian reports errors"; exit 1; fi
echo "lintian: no errors"
[ "$install" -eq 1 ] || exit 0

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq --no-install-recommends "./$deb" >/dev/null
trap 'apt-get remove -y -qq lobrix >/dev/null' EXIT

# The harness counts failures itself and is not written for errexit.
set +e
LOBRIX_BIN=/usr/bin/lobrix
source "$root/tests/e2e/harness.sh"
trap 'e2e_cleanup; apt-get remove -y -qq lobrix >/dev/null; echo "package removed"' EXIT
export XDG_CONFIG_HOME="$E2E_TMP/config"
start_x
APP=/usr/bin/lobrix
start_window "the installed program opens an installed example" \
    "^cycloid-roller.txt - Lobrix$" /usr/share/lobrix/examples/cycloid-roller.txt
check "it ends through its menu" exit_by_menu "$W"
check "its settings are in \$XDG_CONFIG_HOME/lobrix" test -f "$XDG_CONFIG_HOME/lobrix/lobrix.ini"
check "and not in /usr/bin" test ! -e /usr/bin/lobrix.ini
check "the system knows installed cam files" \
    test "$(gio info -a standard::content-type /usr/share/lobrix/examples/cycloid-roller.txt |
        sed -n 's/^ *standard::content-type: //p')" = application/x-lobrix
check "and opens them with Lobrix" \
    sh -c "gio mime application/x-lobrix | grep -q 'Default application.*: lobrix.desktop'"
finish
