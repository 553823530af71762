#!/usr/bin/env bash
# A photo of 4000 by 3000 pixels cut into 1,000 pieces from the command line,
# as a script or a file manager would ask: its pieces show the photo's own
# pixels at actual size, two neighbours are joined there, the game is saved,
# the player killed, and the saved game comes back the same. On a virtual X
# display of a laptop's size with real mouse clicks and keys from xdotool;
# every step leaves a screenshot in SHOTS.
#
#   play-pieces.sh PLAYER PROBE SCREENPROBE SHOTS
#     PLAYER       the bare player, jigsaws-player
#     PROBE        the e2e_savedgame tool, which prints a saved game
#     SCREENPROBE  the e2e_screenprobe tool, which reads screenshots
#     SHOTS        folder for the screenshots, emptied first
set -euo pipefail

player=$1
probe=$2
screenprobe=$3
shots=$4

. "$(dirname "$0")/session.sh"

start_display 1366x768

width=4000
height=3000
"$screenprobe" coded-photo $width $height "$work/photo.png" || fail "the photo could not be made"

on_table() { "$screenprobe" layout "$1" > /dev/null 2>&1; }

say "A photo cut into 1,000 pieces from the command line"
run_player "$player" --pieces 1000 "$work/photo.png"
wait_until "the game did not open" visible_named "Quolby Jigsaws"
shot_when dealt "the pieces did not settle on the table" settled
save_game "$work/dealt.jigsaw"
pieces=$(piece_count "$work/dealt.jigsaw")
[ "$pieces" -ge 950 ] && [ "$pieces" -le 1050 ] || fail "the photo was cut into $pieces pieces, not about 1,000"
[ "$(group_count "$work/dealt.jigsaw")" = "$pieces" ] || fail "pieces were joined before play"
# Near-square pieces of a 4 by 3 photo: 37 columns of 27 rows.
cols=37
rows=27
[ "$pieces" = $((cols * rows)) ] || fail "the grid is not $cols x $rows"
say "  $pieces pieces, $cols x $rows"

# Two neighbours in sight at the zoom that shows the whole table.
read -r ax ay bx by <<< "$("$screenprobe" pair "$last_shot" $width $height $cols $rows)" ||
    fail "no two neighbours in sight"
click_at "$bx" "$by" # picks the right one up
sleep 0.3
xdotool mousemove "$ax" "$ay"
sleep 0.2
xdotool key ctrl+1 # actual size, about the pointer
shot_when actual-size "the view did not settle at actual size" settled
a_photo=$("$screenprobe" locate "$last_shot" $width $height "$ax" "$ay") ||
    fail "at actual size the piece under the pointer does not show the photo's own pixels"
read -r pax pay <<< "$a_photo"
say "  at actual size the piece shows the photo's own pixels about ($pax, $pay)"

# The carried piece goes down beside it, then is dragged to its place.
drop_x=$((ax + 170))
drop_y=$ay
xdotool mousemove "$drop_x" "$drop_y" click 3
shot_when put-down "the carried piece was not put down" settled_after "$last_shot"
b_photo=$("$screenprobe" locate "$last_shot" $width $height "$drop_x" "$drop_y") ||
    fail "the piece put down does not show the photo's own pixels"
read -r pbx pby <<< "$b_photo"
drag "$drop_x" "$drop_y" $((ax + pbx - pax)) $((ay + pby - pay))
shot_when joined "the join did not settle" settled_after "$last_shot"
save_game "$work/joined.jigsaw"
[ "$(group_count "$work/joined.jigsaw")" = $((pieces - 1)) ] || fail "the two neighbours did not join"
say "  joined two neighbours and saved the game"

kill -9 "$player_pid"
wait "$player_pid" 2> /dev/null || true
player_pid=
rm "$work/photo.png"

say "The saved game after the player was killed, the photo gone"
run_player "$player" "$work/joined.jigsaw"
wait_until "the saved game did not open" visible_named "Quolby Jigsaws"
shot_when resumed "the resumed game did not settle" settled
expect_same_game "$work/joined.jigsaw" "$work/resumed.jigsaw"
exit_player
say "  the same 1,000-piece game came back"
say "passed"
