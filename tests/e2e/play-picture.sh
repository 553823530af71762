#!/usr/bin/env bash
# Plays the bare player as a new user would: a photo given on the command
# line becomes a puzzle of the number of pieces asked for, a join, a save, quit; the photo deleted, the saved
# game given on the command line comes back with the same board; then a
# puzzle package given on the command line plays with its agreement and pages.
# On a virtual X display with real mouse clicks and keys from xdotool; every
# step leaves a screenshot in SHOTS.
#
#   play-picture.sh PLAYER PACK ART PROBE SHOTS
#     PLAYER  the bare player, jigsaws-player
#     PACK    the pack tool
#     ART     folder with the demo's picture, pages and agreement
#     PROBE   the e2e_savedgame tool, which prints a saved game
#     SHOTS   folder for the screenshots, emptied first
set -euo pipefail

player=$1
pack=$2
art=$3
probe=$4
shots=$5

tools=convert
. "$(dirname "$0")/session.sh"

# A screen on which the sorted rows fit the board: the view stays one to one,
# so the positions in a saved game are the places to press on the screen.
start_display 1920x1200

start_player() {
    run_player "$player" "$1"
}
piece_place() { awk -v c="$2" -v r="$3" '$1 == "piece" && $4 == c && $5 == r { print $6, $7 }' "$1.txt"; }
enter_game() {
    wait_until "the game did not open" visible_named "Quolby Jigsaws"
    read -r mx my <<< "$(window_origin "Quolby Jigsaws")"
    board_x=$mx
    board_y=$((my + 40)) # under the menu bar
}
# The share of the screen's pixels that are exactly the colour $2.
share_of() { convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:mean]' info:; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# A photo of our own: a gradient with a yellow sun and a green field, 900 by
# 600, so Easy cuts cells of 150 by 120.
convert -size 900x600 gradient:'#FF0000-#0000FF' -fill '#FFFF00' -draw 'circle 450,300 450,120' \
    -fill '#00C000' -draw 'rectangle 40,40 300,240' "$work/photo.png"
cell_w=150
cell_h=120

say "A photo on the command line"
start_player "$work/photo.png"
# The player asks how many pieces; 30 cut the photo into the Easy grid.
wait_until "the player did not ask for the number of pieces" visible_named "Number of pieces"
shot pieces-asked
xdotool type --delay 20 30
xdotool key Return
wait_until "the number of pieces was not taken" not_visible_named "Number of pieces"
enter_game
# Its pieces are on the table: the sun's yellow and the field's green show.
yellow_shown() { above "$(share_of "$1" '#FFFF00')" 0.02; }
green_shown() { above "$(share_of "$1" '#00C000')" 0.01; }
shot_when photo-game "the photo's yellow is not on the table" yellow_shown
green_shown "$last_shot" || fail "the photo's green is not on the table"
save_game "$work/dealt.jigsaw"
[ "$(piece_count "$work/dealt.jigsaw")" = 30 ] || fail "the photo was not cut into 30 pieces"
[ "$(group_count "$work/dealt.jigsaw")" = 30 ] || fail "pieces were joined before play"
say "  the photo was dealt as an Easy game of 30 pieces"

click_at $((mx + 320)) $((my + 19)) # Sort Table, which lays the pieces apart
sleep 0.5
save_game "$work/sorted.jigsaw"
read -r x0 y0 <<< "$(piece_place "$work/sorted.jigsaw" 0 0)"
read -r x1 y1 <<< "$(piece_place "$work/sorted.jigsaw" 1 0)"
drag $((board_x + x1 + cell_w / 2)) $((board_y + y1 + cell_h / 2)) \
    $((board_x + x0 + cell_w + cell_w / 2 + 3)) $((board_y + y0 + cell_h / 2 + 2))
sleep 0.5
shot joined
save_game "$work/joined.jigsaw"
[ "$(group_count "$work/joined.jigsaw")" = 29 ] || fail "the two neighbours did not join"
say "  joined two neighbours and saved the game with its picture"

xdotool key ctrl+x
wait_until "the player did not end after Exit" player_ended
wait "$player_pid" || fail "the player ended with status $?"
player_pid=

say "The saved game, the photo gone"
rm "$work/photo.png"
start_player "$work/joined.jigsaw"
enter_game
shot resumed
expect_same_game "$work/joined.jigsaw" "$work/resumed.jigsaw"
exit_player
say "  the same board came back without the photo"

say "A puzzle package on the command line"
"$pack" --package-only --quiet --output "$work/puzzle.jigsaws" --picture "$art/picture.jpg" \
    --start-page "$art/start-1.png@#FFECB3" --end-page "$art/end-1.png" \
    --agreement "$art/agreement.txt" --agreement-name '{E2E-PACKAGE}' || fail "the pack tool failed"
start_player "$work/puzzle.jigsaws"
wait_until "the agreement did not open" visible_named "License Agreement"
shot agreement
read -r ax ay <<< "$(window_origin "License Agreement")"
click_at $((ax + 15)) $((ay + 356)) # I accept
click_at $((ax + 485)) $((ay + 419)) # Next
wait_until "no start page after the agreement" visible_named Jigsaws
shot start-page
xdotool key Return # Start
enter_game
shot package-game
save_game "$work/package.pcp"
[ "$(piece_count "$work/package.pcp")" = 30 ] || fail "the package's game does not have 30 pieces"
xdotool key ctrl+x
wait_until "Exit showed no end page" visible_named Jigsaws
shot end-page
xdotool key alt+x # E&xit
wait_until "the player did not end after E&xit" player_ended
player_pid=
say "  agreement, start page, game and end page of the package"
say "passed"
