#!/usr/bin/env bash
# A full disk, as the publisher meets it: the pack tool writes into a tiny
# file system (a tmpfs of 64 KiB in a private mount namespace) and must name
# the reason, leave no temporary file and keep the old output.
#
#   check-full-disk.sh <jigsaws-pack> <scratch dir>
# Exits 77 (skipped) where this system allows no private mount namespace.
set -euo pipefail

pack=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/disk"
# A bare player larger than the disk, and a picture from the ImageMagick
# the end-to-end test uses as well.
head -c 200000 /dev/urandom >"$scratch/player"
chmod +x "$scratch/player"
convert -size 64x48 xc:steelblue "$scratch/picture.png"

if ! unshare --user --map-root-user --mount true 2>/dev/null; then
  echo "check-full-disk: no private mount namespace here; skipped"
  exit 77
fi

status=0
unshare --user --map-root-user --mount bash -c '
  set -u
  mount -t tmpfs -o size=64k tiny "$1/disk" || exit 77
  printf "previous output" >"$1/disk/puzzle"
  "$2" --player "$1/player" --picture "$1/picture.png" --output "$1/disk/puzzle" 2>"$1/err"
  echo $? >"$1/status"
  cat "$1/disk/puzzle" >"$1/kept"
  ls -A "$1/disk" >"$1/listing"
' - "$scratch" "$pack" || status=$?
[ "$status" -eq 77 ] && { echo "check-full-disk: cannot mount a tmpfs here; skipped"; exit 77; }

fail() {
  echo "check-full-disk: $*" >&2
  exit 1
}
[ "$(cat "$scratch/status")" = 1 ] || fail "the pack tool exited $(cat "$scratch/status") on a full disk"
grep -q "No space left on device" "$scratch/err" || fail "the message does not name a full disk: $(cat "$scratch/err")"
[ "$(cat "$scratch/kept")" = "previous output" ] || fail "the old output was not kept"
[ "$(cat "$scratch/listing")" = puzzle ] || fail "left behind: $(tr '\n' ' ' <"$scratch/listing")"
echo "check-full-disk: a full disk is named and leaves the old output"
