#!/usr/bin/env bash
# Installs the Debian packages the project needs to build, test and run.
# Idempotent: packages that are already installed are left alone, and apt is not
# touched at all when nothing is missing.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkgconf
  # libraries
  qt6-base-dev qt6-multimedia-dev libqt6multimedia6 qt6-tools-dev-tools
  libjpeg62-turbo-dev zlib1g-dev libstb-dev
  # the SHA-256 naming pictures (with the processor's SHA instructions)
  libgcrypt20-dev
  # the player opens pictures of every format Qt reads: WebP, TIFF, ... come
  # from its extra image-format plugins
  qt6-image-formats-plugins
  # Debian package (dpkg-shlibdeps, lintian), checking the menu entry and the
  # manual pages (man --warnings)
  dpkg-dev desktop-file-utils lintian man-db groff-base
  # checking the desktop integration: the AppStream metainfo and the MIME
  # types (gio asks the MIME database what a file is)
  appstream shared-mime-info libglib2.0-bin
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # sanitizers and fuzzing
  clang libclang-rt-14-dev
  # the end-to-end test: a virtual display, screenshots, driving the player,
  # and a sound server with a silent card to hear it through
  xvfb xauth xdotool imagemagick pulseaudio pulseaudio-utils
  # what a screen reader is told, read through AT-SPI on a D-Bus session bus
  python3-pyatspi at-spi2-core dbus
  # a window manager for the end-to-end tests of a desktop window (the player
  # of own pictures), and xprop to see that it runs
  openbox x11-utils
  # font look-alikes for "Comic Sans MS", "Tahoma" and "Arial"
  fonts-comic-neue fonts-dejavu-core fonts-liberation2
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages: ${missing[*]}" >&2
  echo "install-deps: run this script as root to install them" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
