#!/usr/bin/env bash
# Checks a Debian package of the project as a distribution would: lintian
# finds no error, the programs, manual pages and documents are inside, and it
# depends on what the player needs at run time beside its libraries.
#
#   check-deb.sh <jigsaws_VERSION_ARCH.deb>
set -euo pipefail

deb=$1

fail() {
  echo "check-deb: $*" >&2
  exit 1
}

contents=$(dpkg-deb --contents "$deb" | awk '{ print $NF }')
for file in ./usr/games/jigsaws-player ./usr/games/jigsaws-demo ./usr/bin/jigsaws-pack \
  ./usr/share/man/man1/jigsaws-pack.1.gz ./usr/share/man/man6/jigsaws-player.6.gz \
  ./usr/share/man/man6/jigsaws-demo.6.gz ./usr/share/applications/jigsaws-demo.desktop \
  ./usr/share/doc/jigsaws/copyright ./usr/share/doc/jigsaws/changelog.gz \
  ./usr/share/applications/jigsaws-player.desktop ./usr/share/mime/packages/jigsaws.xml \
  ./usr/share/metainfo/com.quolby.Jigsaws.metainfo.xml; do
  grep -qxF "$file" <<<"$contents" || fail "$file is not in the package"
done

# Beside what dpkg-shlibdeps finds: the packages holding the plugins the
# player loads (xcb platform, image formats, audio backends) and the fonts.
depends=$(dpkg-deb --field "$deb" Depends)
depends_on() { grep -qE "(^|, )$1( |,|$)" <<<"$depends"; }
for package in libqt6gui6 libqt6multimedia6 libqt6widgets6 libjpeg62-turbo zlib1g \
  fonts-comic-neue fonts-dejavu-core fonts-liberation2; do
  depends_on "$package" || fail "the package does not depend on $package: $depends"
done

# The plugins the player loads without linking them, and the fonts the
# windows ask for by name, come from packages it depends on (as this system
# resolves them: the font names through fontconfig).
plugins=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/qt6/plugins
for plugin in platforms/libqxcb.so platforminputcontexts/libcomposeplatforminputcontextplugin.so \
  imageformats/libqjpeg.so imageformats/libqgif.so imageformats/libqwebp.so imageformats/libqtiff.so \
  multimedia/libgstreamermediaplugin.so \
  multimedia/libffmpegmediaplugin.so; do
  owner=$(dpkg -S "$plugins/$plugin" | cut -d: -f1) || fail "no package holds $plugins/$plugin"
  depends_on "$owner" || fail "the plugin $plugin is in $owner, which the package does not depend on"
done
for family in "Comic Sans MS" Tahoma Arial; do
  font=$(fc-match -f '%{file}' "$family")
  owner=$(dpkg -S "$font" | cut -d: -f1) || fail "no package holds $font, the font for $family"
  depends_on "$owner" || fail "$family is drawn with $font from $owner, which the package does not depend on"
done

# Errors fail; warnings and notes are printed for the record.
lintian --allow-root --fail-on error --display-info "$deb" || fail "lintian finds errors"
echo "check-deb: $deb is complete and lintian finds no error"
