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
mime_types=(application/x-jigsaws-package application/x-jigsaws-picture-game
  application/x-jigsaws-saved-game)
metainfo=share/metainfo/com.quolby.Jigsaws.metainfo.xml
expected=(games/jigsaws-demo bin/jigsaws-pack games/jigsaws-player
  share/applications/jigsaws-demo.desktop share/applications/jigsaws-player.desktop
  share/mime/packages/jigsaws.xml "$metainfo" "${manuals[@]}"
  share/doc/jigsaws/copyright share/doc/jigsaws/changelog.gz)
for size in "${icon_sizes[@]}"; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/jigsaws.png")
  for type in "${mime_types[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/mimetypes/${type/\//-}.png")
  done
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

# The menu entries are valid and name what was installed.
command -v desktop-file-validate >/dev/null ||
  fail "desktop-file-validate is missing (package desktop-file-utils)"
for desktop in "$root"/share/applications/jigsaws-{demo,player}.desktop; do
  desktop-file-validate "$desktop" || fail "the menu entry $desktop does not validate"
  exec_line=$(sed -n 's/^Exec=//p' "$desktop")
  [ -x "$root/games/${exec_line%% *}" ] || fail "the menu entry starts ${exec_line%% *}, which is not installed"
  icon_name=$(sed -n 's/^Icon=//p' "$desktop")
  for size in "${icon_sizes[@]}"; do
    [ -f "$root/share/icons/hicolor/${size}x${size}/apps/$icon_name.png" ] ||
      fail "the menu entry's icon $icon_name has no ${size} pixel picture"
  done
done

# The player is offered for pictures, puzzles and games saved with their
# picture, and takes the file it is given.
player_desktop="$root/share/applications/jigsaws-player.desktop"
grep -q '^Exec=jigsaws-player %f$' "$player_desktop" || fail "the player's menu entry does not pass the file"
mime_line=";$(sed -n 's/^MimeType=//p' "$player_desktop")"
for type in image/jpeg image/png image/bmp image/gif image/webp image/tiff \
  application/x-jigsaws-package application/x-jigsaws-picture-game; do
  [[ $mime_line == *";$type;"* ]] || fail "the player's menu entry does not open $type"
done

# Software centres accept the metainfo, which names the player's entry.
command -v appstreamcli >/dev/null || fail "appstreamcli is missing (package appstream)"
appstreamcli validate --no-net "$root/$metainfo" >/dev/null ||
  fail "the metainfo does not validate: $(appstreamcli validate --no-net "$root/$metainfo" 2>&1)"
grep -q '<launchable type="desktop-id">jigsaws-player.desktop</launchable>' "$root/$metainfo" ||
  fail "the metainfo does not name the player's menu entry"

# The types of the files of Jigsaws, known by their bytes alone (the sample
# files have no extension): a desktop's database built from the installed
# definition tells each apart.
command -v update-mime-database >/dev/null || fail "update-mime-database is missing (package shared-mime-info)"
samples=$(mktemp -d)
trap 'rm -rf "$samples"' EXIT
mkdir -p "$samples/share/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$root/share/mime/packages/jigsaws.xml" "$samples/share/mime/packages/"
XDG_DATA_DIRS="$samples/share" update-mime-database "$samples/share/mime" || fail "the MIME definition does not compile"
"$root/bin/jigsaws-pack" --package-only --quiet --output "$samples/package" \
  --picture "$root/share/icons/hicolor/48x48/apps/jigsaws.png" || fail "the pack tool cannot write a package"
# A marker record, then a saved game: what a game saved with its picture
# begins with.
{ head -c 274 "$samples/package"; printf 'PCP QUOLBY JIGSAWS\001\000'; head -c 4000 /dev/zero; } >"$samples/picture-game"
{ printf 'PCP QUOLBY JIGSAWS\001\000'; head -c 4000 /dev/zero; } >"$samples/saved-game"
for kind in package picture-game saved-game; do
  type=$(XDG_DATA_HOME="$samples/share" XDG_DATA_DIRS="$samples/share" \
    gio info -a standard::content-type "$samples/$kind" | sed -n 's/^ *standard::content-type: //p')
  [ "$type" = "application/x-jigsaws-$kind" ] || fail "the $kind file is taken for $type"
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
