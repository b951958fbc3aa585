#!/usr/bin/env bash
# Installs every Debian package Lobrix needs to build, run and test.
# Idempotent: when everything is present it only asks dpkg and returns.
set -euo pipefail

PACKAGES=(
  # toolchain
  g++ cmake ninja-build pkg-config clang libclang-rt-14-dev
  # windows, dialogs, painting
  qt6-base-dev
  # translations: lupdate/lrelease (qt_add_translations) and Qt's own Japanese
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  # audio output
  libsdl2-dev
  # settings profile
  libsimpleini-dev libicu-dev
  # lobrix-cli: options and JSON output
  libcli11-dev nlohmann-json3-dev
  # Japanese texts and dialog fonts
  fonts-ipafont-gothic
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # reference images of the pixel tests
  libpng-dev
  # a comma-decimal locale is built from these sources to test C-locale numbers
  locales
  # whole-program tests
  xvfb xauth xdotool x11-utils imagemagick
  # installing, the Debian package and their checks: desktop entry, MIME database
  # (update-mime-database, xmllint, GIO's content types), package tools
  desktop-file-utils shared-mime-info libxml2-utils libglib2.0-bin dpkg-dev lintian file
)

# The whole-program language test starts the program under these locales; the comma
# locale is built by the tests themselves.
LOCALES=(en_US.UTF-8 ja_JP.UTF-8)
need_locales() {
  local l
  for l in "${LOCALES[@]}"; do
    locale -a 2>/dev/null | grep -qix "${l/UTF-8/utf8}" || return 0
  done
  return 1
}
generate_locales() {
  local sudo="" l
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  for l in "${LOCALES[@]}"; do
    if ! grep -q "^$l UTF-8" /etc/locale.gen 2>/dev/null; then
      echo "$l UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
    fi
  done
  $sudo locale-gen
}

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  if need_locales; then generate_locales; fi
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"

if need_locales; then generate_locales; fi
