#!/usr/bin/env bash
# The game as a desktop installs it: `cmake --install` into a scratch prefix, its menu entry and
# AppStream metadata validated, its icons checked, a headless bot match played by the installed
# program from another directory; then the Debian package `cpack` makes, listed, unpacked and
# played the same way. Exits 77 (skipped) with a line saying why when a checker is missing.
#   install-test.sh BUILD_DIR PROJECT_VERSION
set -euo pipefail
build=$1
version=$2
id=org.skysalvo.Skysalvo
for tool in desktop-file-validate appstreamcli dpkg-deb dpkg-shlibdeps cpack; do
  command -v "$tool" >/dev/null ||
    { echo "SKIPPED: $tool is missing (scripts/install-deps installs desktop-file-utils, appstream, dpkg-dev)"; exit 77; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/skysalvo-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

# A whole match with the bot by the program at $1, started in a directory of its own (so nothing
# is found through the current directory), with its assets where it was installed.
play_from() {
  local program=$1 assets=$2 elsewhere
  elsewhere=$(mktemp -d "$work/elsewhere-XXXXXX")
  (cd "$elsewhere" && "$program" --help) | grep -qF "(default $assets)" ||
    fail "$program does not take its assets from $assets: $(cd "$elsewhere" && "$program" --help | grep -F -- --assets)"
  local log="$elsewhere/match.log"
  (cd "$elsewhere" && "$program" --headless --bot smart --matches 1 --seed 1 --data-dir "$elsewhere/data") >"$log" 2>&1 ||
    { tail -n 20 "$log"; fail "$program: the bot match stopped"; }
  grep -qE '^Match 1: (win|lose)' "$log" || { tail -n 20 "$log"; fail "$program: no match line"; }
  (cd "$elsewhere" && "$program" --version) | grep -qF "skysalvo $version" || fail "$program --version does not say $version"
}

echo "== cmake --install into a scratch prefix"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the .desktop file is not valid"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metainfo is not valid"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo has no release entry for version $version"
for size in 16 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$icon" ] || fail "no $size px icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
  [ "$w x $h" = "$size x $size" ] || fail "the $size px icon is $w x $h"
done
play_from "$prefix/bin/skysalvo" "$prefix/share/skysalvo/Assets"
echo "ok: installed, validated and played from $prefix"

echo "== cpack: the Debian package"
(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || { tail -n 30 "$work/cpack.log"; fail "cpack"; }
deb=$(find "$work/package" -maxdepth 1 -name 'skysalvo_*.deb' | head -n 1)
[ -n "$deb" ] || fail "cpack made no skysalvo_*.deb: $(ls "$work/package")"
echo "$(basename "$deb"):"
dpkg-deb --info "$deb" | sed -n 's/^ \(Package\|Version\|Architecture\|Depends\): /  \1: /p'
dpkg-deb --contents "$deb" | awk '{ print "  " $6 }' | grep -v '/$' | grep -v '/Assets/' || true
echo "  ... and $(dpkg-deb --contents "$deb" | grep -c '/Assets/.*[^/]$') files under /usr/share/skysalvo/Assets"
contents=$(dpkg-deb --contents "$deb" | awk '{ print $6 }')
for file in ./usr/bin/skysalvo ./usr/lib/skysalvo/libskysalvo_window.so ./usr/share/applications/$id.desktop \
  ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/256x256/apps/$id.png \
  ./usr/share/skysalvo/Assets/scenes.json; do
  grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
done
depends=$(dpkg-deb --field "$deb" Depends)
for needed in fonts-dejavu-core libgl1 libsdl2 libbullet; do
  grep -q "$needed" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done
[ "$(dpkg-deb --field "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
dpkg-deb -x "$deb" "$work/unpacked"
play_from "$work/unpacked/usr/bin/skysalvo" "$work/unpacked/usr/share/skysalvo/Assets"
echo "ok: the package holds the game, its menu entry, metadata and icons, and plays from anywhere"
