#!/usr/bin/env bash
# Installs the build into a scratch prefix, as a user or a distribution would,
# and checks the tree a desktop sees: the executables, the demo's package
# behind its executable image, the menu entry and the icons, the manual pages
# and the documents a Debian package must carry.
#
#   check-install.sh <cmake> <build dir> <scratch prefix> <version>
set -euo pipefail

cmake=$1
build=$2
root=$3
version_expected=$4

fail() {
  echo "check-install: $*" >&2
  exit 1
}

rm -rf "$root"
# With --strip, as a distribution's packaging installs: it must leave the demo
# whole, since strip would drop the bytes behind the executable image.
"$cmake" --install "$build" --prefix "$root" --strip >/dev/null

icon_sizes=(48 128 256)
manuals=(share/man/man1/jigsaws-pack.1.gz share/man/man6/jigsaws-player.6.gz
  share/man/man6/jigsaws-demo.6.gz)
expected=(games/jigsaws-demo bin/jigsaws-pack games/jigsaws-player
  share/applications/jigsaws-demo.desktop "${manuals[@]}"
  share/doc/jigsaws/copyright share/doc/jigsaws/changelog.gz)
for size in "${icon_sizes[@]}"; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/jigsaws.png")
done
diff <(printf '%s\n' "${expected[@]}" | LC_ALL=C sort) \
  <(cd "$root" && find . -type f -printf '%P\n' | LC_ALL=C sort) ||
  fail "the installed files are not the expected ones (< expected, > installed)"

for program in games/jigsaws-demo bin/jigsaws-pack games/jigsaws-player; do
  [ -x "$root/$program" ] || fail "$program is not executable"
done

# The demo is the very file the build packed, and its package still reads
# with the installed pack tool.
cmp -s "$build/demo/install/jigsaws-demo" "$root/games/jigsaws-demo" ||
  fail "the installed demo is not the packed one"
listing=$("$root/bin/jigsaws-pack" --list "$root/games/jigsaws-demo") ||
  fail "the installed demo's package does not read"
for kind in agreement "start page" "puzzle picture" "end page" settings; do
  grep -q "  $kind " <<<"$listing" || fail "the installed demo's package has no $kind record"
done

# Each icon is a PNG of the size its folder names (width and height are the
# big-endian words at bytes 16 and 20 of the header).
png_size() {
  od -An -tu1 -j16 -N8 "$1" |
    awk '{ printf "%dx%d", (($1 * 256 + $2) * 256 + $3) * 256 + $4, (($5 * 256 + $6) * 256 + $7) * 256 + $8 }'
}
for size in "${icon_sizes[@]}"; do
  icon="$root/share/icons/hicolor/${size}x${size}/apps/jigsaws.png"
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
  [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon") pixels"
done

# The menu entry is valid and names what was installed.
desktop="$root/share/applications/jigsaws-demo.desktop"
command -v desktop-file-validate >/dev/null ||
  fail "desktop-file-validate is missing (package desktop-file-utils)"
desktop-file-validate "$desktop" || fail "the menu entry does not validate"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ -x "$root/games/${exec_line%% *}" ] || fail "the menu entry starts ${exec_line%% *}, which is not installed"
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
for size in "${icon_sizes[@]}"; do
  [ -f "$root/share/icons/hicolor/${size}x${size}/apps/$icon_name.png" ] ||
    fail "the menu entry's icon $icon_name has no ${size} pixel picture"
done
# The manual pages format without a warning (man --warnings passes groff's
# own), the demo's page being the player's.
for page in "${manuals[@]}"; do
  warnings=$(cd "$root/share/man" && LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/$page" 2>&1 >/dev/null) ||
    fail "man cannot format $page"
  [ -z "$warnings" ] || fail "$page formats with warnings: $warnings"
done
[ "$(cd "$root/share/man" && MANWIDTH=80 man -l "$root/share/man/man6/jigsaws-demo.6.gz" 2>/dev/null | head -1)" = \
  "$(MANWIDTH=80 man -l "$root/share/man/man6/jigsaws-player.6.gz" 2>/dev/null | head -1)" ] ||
  fail "the demo's manual page is not the player's"

# Help and version answer on a terminal without any display.
for program in games/jigsaws-player games/jigsaws-demo; do
  help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/$program" --help) ||
    fail "$program --help fails without a display"
  grep -q -- "--version" <<<"$help" || fail "$program --help does not list --version"
  version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/$program" --version) ||
    fail "$program --version fails without a display"
  [ "$version" = "${program#games/} (Jigsaws) $version_expected" ] || fail "$program --version says: $version"
done

echo "check-install: the installed tree under $root is complete"
