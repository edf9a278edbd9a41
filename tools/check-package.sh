#!/usr/bin/env bash
# Builds the Debian package with ./package.sh (a Release build of the program alone), unpacks it
# into a temporary root and checks it the way a desktop will use it: every file where the desktop looks,
# the desktop entry, MIME package and AppStream data accepted by their validators, the manual
# page rendered, and the installed program started with a fresh home writing no desktop files of
# its own. Prints each check; exits non-zero when any fails.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${VORLENT_PACKAGE_BUILD:-build-package}

./package.sh
shopt -s nullglob
debs=("$BUILD"/vorlent_*.deb)
shopt -u nullglob
if [ ${#debs[@]} -ne 1 ]; then
    echo "package check: cpack made no single vorlent_*.deb in $BUILD" >&2
    exit 1
fi
DEB=${debs[0]}

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
TREE=$WORK/root
dpkg -x "$DEB" "$TREE"

failures=0
pass() { echo "  ok    $*"; }
fail() {
    echo "  FAIL  $*"
    failures=$((failures + 1))
}
# check DESCRIPTION COMMAND...: runs the command, showing its output only when it fails.
check() {
    local what=$1 out
    shift
    if out=$("$@" 2>&1); then
        pass "$what"
    else
        fail "$what"
        printf '%s\n' "$out" | sed 's/^/        /'
    fi
}

echo "package check: $DEB"

SHARE=$TREE/usr/share
APPID=com.vorlentsoft.Vorlent
echo "files where the desktop looks for them:"
check "usr/bin/vorlent is an executable" test -x "$TREE/usr/bin/vorlent"
for f in applications/vorlent.desktop mime/packages/vorlent-model.xml \
    metainfo/$APPID.metainfo.xml icons/hicolor/scalable/apps/vorlent.svg man/man1/vorlent.1.gz; do
    check "usr/share/$f" test -s "$SHARE/$f"
done
check "usr/share/doc/vorlent/copyright names the MIT licence" \
    bash -c "grep -q '^License: Expat' '$SHARE/doc/vorlent/copyright'"
check "usr/share/doc/vorlent/changelog.Debian.gz is compressed" \
    bash -c "gzip -t '$SHARE/doc/vorlent/changelog.Debian.gz'"
check "the metainfo names the project's licence" \
    grep -q '<project_license>MIT</project_license>' "$SHARE/metainfo/$APPID.metainfo.xml"
for size in 16 22 24 32 48 64 128 256; do
    png=$SHARE/icons/hicolor/${size}x${size}/apps/vorlent.png
    check "usr/share/icons/hicolor/${size}x${size}/apps/vorlent.png is a $size x $size PNG" \
        bash -c "file -b '$png' | grep -q 'PNG image data, $size x $size'"
done

echo "package fields:"
# The program's version, without the packaging's revision.
VERSION=$(dpkg-deb -f "$DEB" Version)
VERSION=${VERSION%-*}
depends=$(dpkg-deb -f "$DEB" Depends)
check "Depends computed from the libraries ($depends)" \
    bash -c "grep -q 'libwx_gtk3u\|libwxgtk3.2' <<<'$depends' && grep -q 'libc6' <<<'$depends'"
check "every library of the program is found" \
    bash -c "! ldd '$TREE/usr/bin/vorlent' | grep -q 'not found'"
check "usr/lib/vorlent/libvorlent-window.so, the window, finds every library of its own" \
    bash -c "! ldd '$TREE/usr/lib/vorlent/libvorlent-window.so' | grep -q 'not found'"
check "the batch mode loads none of the toolkit's window libraries" \
    bash -c "! ldd '$TREE/usr/bin/vorlent' | grep -q 'libwx_gtk3u_\\(aui\\|ribbon\\|html\\)'"
check "Depends names libcurl4, which the update check loads when it runs ($depends)" \
    bash -c "grep -q 'libcurl4' <<<'$depends'"
check "Depends names libcmark, which reads Markdown outlines ($depends)" \
    bash -c "grep -q 'libcmark' <<<'$depends'"
printf 'one\ntwo\n' >"$WORK/ideas.txt"
check "the installed program exports a picture with no display" \
    bash -c "env -u DISPLAY -u WAYLAND_DISPLAY '$TREE/usr/bin/vorlent' --export '$WORK/ideas.svg' '$WORK/ideas.txt' && grep -q '<svg' '$WORK/ideas.svg'"

echo "validators:"
check "desktop-file-validate accepts the desktop entry" \
    desktop-file-validate "$SHARE/applications/vorlent.desktop"
check "appstreamcli validate accepts the metainfo" \
    appstreamcli validate --no-net "$SHARE/metainfo/$APPID.metainfo.xml"
check "appstreamcli validate-tree accepts the installed tree" \
    appstreamcli validate-tree --no-net "$TREE"
# The MIME database is built in a copy, as update-mime-database does after installation.
cp -r "$SHARE/mime" "$WORK/mime"
check "update-mime-database reads the MIME package" \
    bash -c "update-mime-database '$WORK/mime' && test -s '$WORK/mime/application/x-vorlentmodel.xml' &&
             grep -qx 'application/x-vorlentmodel:\*.vmf' '$WORK/mime/globs'"
check "the desktop entry opens the type the MIME package defines" \
    grep -qx 'MimeType=application/x-vorlentmodel;' "$SHARE/applications/vorlent.desktop"
check "the desktop entry starts the installed program and shows the installed icon" \
    bash -c "grep -qx 'Exec=vorlent %f' '$SHARE/applications/vorlent.desktop' &&
             grep -qx 'Icon=vorlent' '$SHARE/applications/vorlent.desktop'"
MAN_OUT=$WORK/man.txt
check "man -l renders the manual page without warnings" \
    bash -c "MANWIDTH=80 man --warnings -l '$SHARE/man/man1/vorlent.1.gz' 2>'$WORK/man.err' >'$MAN_OUT' &&
             ! test -s '$WORK/man.err' && grep -q 'EXIT STATUS' '$MAN_OUT' &&
             grep -q -- '--export' '$MAN_OUT'"
check "the manual page and the metainfo name version $VERSION" \
    bash -c "grep -q 'Vorlent $VERSION' '$MAN_OUT' &&
             grep -q '<release version=\"$VERSION\"' '$SHARE/metainfo/$APPID.metainfo.xml'"

echo "the installed program:"
check "vorlent --version answers without a display" \
    bash -c "test \"\$(env -u DISPLAY -u WAYLAND_DISPLAY '$TREE/usr/bin/vorlent' --version)\" = 'vorlent $VERSION'"
check "vorlent --bogus gives one line of error and status 2" \
    bash -c "env -u DISPLAY '$TREE/usr/bin/vorlent' --bogus 2>'$WORK/bogus.err'; test \$? -eq 2 &&
             test \$(wc -l <'$WORK/bogus.err') -eq 1"

# Started with a fresh home, it gets as far as creating its working folders, which comes after the
# desktop registration at start-up; by then it must have left ~/.local/share alone.
HOME_DIR=$WORK/home
mkdir -p "$HOME_DIR/.config" "$HOME_DIR/Documents"
echo 'XDG_DOCUMENTS_DIR="$HOME/Documents"' >"$HOME_DIR/.config/user-dirs.dirs"
started=$(env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_DATA_DIRS HOME="$HOME_DIR" \
    NO_AT_BRIDGE=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "
    '$TREE/usr/bin/vorlent' >'$WORK/run.log' 2>&1 &
    pid=\$!
    for _ in \$(seq 300); do
        [ -d '$HOME_DIR/Documents/VorlentModels' ] && [ -d '$HOME_DIR/Documents/VorlentTemplates' ] && break
        sleep 0.1
    done
    sleep 1
    kill \$pid 2>/dev/null && wait \$pid
    [ -d '$HOME_DIR/Documents/VorlentModels' ] && echo yes || echo no" || true)
if [ "$started" = yes ]; then
    pass "started with a fresh home under Xvfb"
else
    fail "started with a fresh home under Xvfb (its working folders never appeared)"
    sed 's/^/        /' "$WORK/run.log"
fi
for d in applications mime; do
    if [ -z "$(find "$HOME_DIR/.local/share/$d" -mindepth 1 2>/dev/null | head -1)" ]; then
        pass "nothing written under ~/.local/share/$d"
    else
        fail "the installed program wrote under ~/.local/share/$d:"
        find "$HOME_DIR/.local/share/$d" | sed 's/^/        /'
    fi
done

if [ "$failures" -ne 0 ]; then
    echo "package check: $failures check(s) FAILED"
    exit 1
fi
echo "package check: all passed ($(basename "$DEB"))"
