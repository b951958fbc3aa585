# Install test: `cmake --install` into a temporary prefix, and with DESTDIR; the
# installed files checked by the desktop's own tools (desktop-file-validate, xmllint,
# update-mime-database, GIO's content-type guess and its list of handlers).
# LOBRIX_BUILD_DIR names the build tree, LOBRIX_SOURCE_DIR the sources, LOBRIX_CLI the
# command-line program's file name when it is built.
set -u

PASSED=0
FAILED=0
TMP=$(mktemp -d /tmp/lobrix-install.XXXXXX)
trap 'if [ "$FAILED" -eq 0 ]; then rm -rf "$TMP"; else echo "kept $TMP"; fi' EXIT

check() { # check NAME command...
    local name=$1; shift
    if "$@"; then
        echo "ok   - $name"
        PASSED=$((PASSED + 1))
    else
        echo "FAIL - $name"
        FAILED=$((FAILED + 1))
    fi
}

PREFIX="$TMP/prefix"
SHARE="$PREFIX/share"
check "cmake --install into a temporary prefix" \
    cmake --install "$LOBRIX_BUILD_DIR" --prefix "$PREFIX" >"$TMP/install.log"

# ---- programs ----
check "lobrix is installed and executable" test -x "$PREFIX/bin/lobrix"
# The installed copy loads its libraries and runs (offscreen) until it is stopped.
runs_until_stopped() {
    timeout 3 env QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
        XDG_CONFIG_HOME="$TMP/config" "$PREFIX/bin/lobrix" >"$TMP/run.log" 2>&1
    [ $? -eq 124 ]
}
check "the installed lobrix starts" runs_until_stopped
if [ -n "${LOBRIX_CLI:-}" ]; then
    check "the installed lobrix-cli --version runs" "$PREFIX/bin/$LOBRIX_CLI" --version
fi

# ---- desktop entry ----
DESKTOP="$SHARE/applications/lobrix.desktop"
check "desktop-file-validate passes on the installed entry" desktop-file-validate "$DESKTOP"
check "the entry opens cam files" grep -qx 'MimeType=application/x-lobrix;' "$DESKTOP"

# ---- icons: the sizes their folders name ----
for n in 16 22 24 32 48 64 128 256; do
    icon="$SHARE/icons/hicolor/${n}x${n}/apps/lobrix.png"
    check "icon ${n}x${n} is a ${n} x ${n} PNG" \
        test "$(identify -format '%m %wx%h' "$icon" 2>/dev/null)" = "PNG ${n}x${n}"
done

# ---- MIME type ----
MIME_XML="$SHARE/mime/packages/lobrix.xml"
check "the MIME entry is well-formed XML" xmllint --noout "$MIME_XML"
# A MIME database like the system's: freedesktop.org's types plus ours.
mkdir -p "$TMP/data/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$MIME_XML" "$TMP/data/mime/packages/"
check "update-mime-database accepts it" update-mime-database "$TMP/data/mime" 2>"$TMP/mime.log"
check "the database knows the type" grep -qx 'application/x-lobrix' "$TMP/data/mime/types"
check "it is a kind of text" grep -qx 'application/x-lobrix text/plain' "$TMP/data/mime/subclasses"
check "the magic is the first word Lobrix" grep -qa 'Lobrix ' "$TMP/data/mime/magic"
check "*.txt is claimed below text/plain's weight" \
    grep -qx '10:application/x-lobrix:\*.txt' "$TMP/data/mime/globs2"

content_type() { # what GIO (file managers) makes of a file, with our database alone
    XDG_DATA_HOME="$TMP/none" XDG_DATA_DIRS="$TMP/data" \
        gio info -a standard::content-type "$1" 2>/dev/null |
        sed -n 's/^ *standard::content-type: //p'
}
mkdir -p "$TMP/files"
cp "$SHARE/lobrix/examples/cycloid-roller.txt" "$TMP/files/cam.txt"
cp "$SHARE/lobrix/examples/cycloid-roller.txt" "$TMP/files/cam-without-extension"
printf 'Shopping list\r\nLobrix is not the first word here\r\n' >"$TMP/files/notes.txt"
check "a cam file named *.txt is a Lobrix cam" \
    test "$(content_type "$TMP/files/cam.txt")" = application/x-lobrix
check "a cam file without extension is a Lobrix cam" \
    test "$(content_type "$TMP/files/cam-without-extension")" = application/x-lobrix
check "other text named *.txt stays text/plain" \
    test "$(content_type "$TMP/files/notes.txt")" = text/plain

# The plain install refreshed the prefix's caches, so the desktop (with the program on
# its PATH, as TryExec asks) opens cam files with Lobrix, before the system's text
# editors.
check "the prefix's MIME cache was refreshed" test -f "$SHARE/mime/mime.cache"
check "the prefix's desktop-entry cache lists the type" \
    grep -qx 'application/x-lobrix=lobrix.desktop;' "$SHARE/applications/mimeinfo.cache"
PATH="$PREFIX/bin:$PATH" XDG_DATA_HOME="$TMP/none" XDG_DATA_DIRS="$SHARE:$TMP/data:/usr/share" \
    gio mime application/x-lobrix >"$TMP/handlers" 2>&1
check "the desktop opens cam files with Lobrix" \
    grep -q 'Default application for .*application/x-lobrix.*: lobrix.desktop$' "$TMP/handlers"

# ---- examples and documents ----
for f in "$LOBRIX_SOURCE_DIR"/examples/*.txt; do
    check "example $(basename "$f") is in share/lobrix/examples" \
        cmp -s "$f" "$SHARE/lobrix/examples/$(basename "$f")"
done
check "the manual page reads" sh -c "gzip -dc '$SHARE/man/man1/lobrix.1.gz' | grep -q 'design and simulate plate cams'"
check "the copyright file names the licence" grep -q '^License: GPL-3+' "$SHARE/doc/lobrix/copyright"

# ---- DESTDIR: everything under the staging root, no caches written ----
check "cmake --install with DESTDIR" \
    env DESTDIR="$TMP/stage" cmake --install "$LOBRIX_BUILD_DIR" --prefix /usr >"$TMP/stage.log"
check "DESTDIR holds the program under its prefix" test -x "$TMP/stage/usr/bin/lobrix"
check "DESTDIR holds the desktop entry" test -f "$TMP/stage/usr/share/applications/lobrix.desktop"
check "a staged install writes no MIME cache" test ! -e "$TMP/stage/usr/share/mime/mime.cache"
check "a staged install writes nothing else" \
    test "$(ls "$TMP/stage")" = usr

echo "install: $PASSED passed, $FAILED failed"
[ "$FAILED" -eq 0 ]
