#!/usr/bin/env bash
# Installs every Debian package Lobrix needs to build, run and test.
# Idempotent: when everything is present it only asks dpkg and locale and returns.
set -euo pipefail

PACKAGES=(
  # toolchain, and the formatter scripts/check-format.sh runs
  g++ cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format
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
  # exports: DXF writer, SVG and images; Clipper for the loops of undercut, corner and step
  # outlines and the cutter path round their corners
  libdxflib-dev qt6-svg-dev libpolyclipping-dev
  # the pivoted LU and sparse LU of the laws solved from conditions and points
  libeigen3-dev
  # the plots window's charts (Qt Charts; its CMake package asks for Qt OpenGL's), the design
  # report's printing, and the report read back in the tests (pdftotext, pdfinfo, pdftoppm)
  qt6-charts-dev libqt6opengl6-dev poppler-utils
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # reference images of the pixel tests
  libpng-dev
  # the locales the tests switch to (generated below)
  locales
  # whole-program tests
  xvfb xauth xdotool x11-utils imagemagick
  # the start-up benchmark watches its private X server for the mapped window
  libxcb1-dev
  # installing, the Debian package and their checks: desktop entry, MIME database
  # (update-mime-database, xmllint, GIO's content types), package tools
  desktop-file-utils shared-mime-info libxml2-utils libglib2.0-bin dpkg-dev lintian file
  # exports read back by real programs: a DXF reader and an SVG renderer; shapely checks that
  # every exported outline is simple and where the roller and cutter touch it
  python3-ezdxf librsvg2-bin python3-shapely
  # the arcs' read-back: LibreCAD draws the DXF (dxf2pdf), pdftoppm makes it a picture, SciPy
  # finds the nearest points of the exact curves, Pillow reads the pictures
  librecad python3-scipy python3-numpy python3-pil
  # the plate solid, its STEP and STL: OpenCASCADE's modelling and data exchange, and TBB,
  # whose development link OpenCASCADE's CMake package names; FreeCAD's command line reads the
  # STEP and STL back in the tests
  libocct-modeling-algorithms-dev libocct-data-exchange-dev libtbb-dev freecad
)


missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Locales the tests switch to, each enabled in locale.gen (so that an upgrade of the
# locales package, which rebuilds the archive from that list, keeps it): German for
# LC_NUMERIC with a decimal comma (files and the profile are written in the C locale
# whatever the user's), English and Japanese for the whole-program language test.
# (The list is read first: piped straight into grep -q, locale -a can die of SIGPIPE and
# pipefail would then call every locale missing.)
available=$(locale -a 2>/dev/null || true)
for LOCALE_LINE in "de_DE.UTF-8 UTF-8" "en_US.UTF-8 UTF-8" "ja_JP.UTF-8 UTF-8"; do
  name=${LOCALE_LINE%% *}
  if ! grep -qiE "^${name%%.*}\.utf-?8$" <<<"$available"; then
    echo "Generating the locale $name"
    if ! grep -qx "$LOCALE_LINE" /etc/locale.gen; then
      if grep -qx "# $LOCALE_LINE" /etc/locale.gen; then
        $SUDO sed -i "s/^# $LOCALE_LINE\$/$LOCALE_LINE/" /etc/locale.gen
      else
        echo "$LOCALE_LINE" | $SUDO tee -a /etc/locale.gen >/dev/null
      fi
    fi
    $SUDO locale-gen --keep-existing >/dev/null
    available=$(locale -a 2>/dev/null || true)
  fi
done
