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
  ./usr/share/doc/jigsaws/copyright ./usr/share/doc/jigsaws/changelog.gz; do
  grep -qxF "$file" <<<"$contents" || fail "$file is not in the package"
done

# Beside what dpkg-shlibdeps finds: the packages holding the plugins the
# player loads (xcb platform, image formats, audio backends) and the fonts.
depends=$(dpkg-deb --field "$deb" Depends)
for package in libqt6gui6 libqt6multimedia6 libqt6widgets6 libjpeg62-turbo zlib1g \
  fonts-comic-neue fonts-dejavu-core fonts-liberation2; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "the package does not depend on $package: $depends"
done

# Errors fail; warnings and notes are printed for the record.
lintian --allow-root --fail-on error --display-info "$deb" || fail "lintian finds errors"
echo "check-deb: $deb is complete and lintian finds no error"
