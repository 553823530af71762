#!/usr/bin/env bash
# The bare player on a 1366 by 768 screen with a window manager (openbox), as
# a new user meets the box windows, the magnifier and a zoomed-in view: a box
# renamed "Hills & sky" by a double-click on its title shows the name as
# typed; the magnifier at four times shows in a corner and moves out of the
# pointer's way; zoomed in, the scroll bars and the arrow keys scroll the
# view and Home shows the whole table again. Real keys and clicks from
# xdotool; every step leaves a screenshot in SHOTS.
#
#   box-view.sh PLAYER SCREENPROBE SHOTS
#     PLAYER       the bare player, jigsaws-player
#     SCREENPROBE  the e2e_screenprobe tool, which reads a screenshot
#     SHOTS        folder for the screenshots, emptied first
set -euo pipefail

player=$1
screenprobe=$2
shots=$3

tools="convert openbox xprop"
. "$(dirname "$0")/session.sh"

start_display 1366x768
openbox --sm-disable > "$work/openbox.log" 2>&1 &
wm_pid=$!
trap 'kill "$wm_pid" 2> /dev/null || true; cleanup' EXIT
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; }
wait_until "openbox did not start" wm_running

# The part of a screenshot within X Y WIDTH HEIGHT, for comparing.
crop() { convert "$1" -crop "$4x$5+$2+$3" +repage "$6"; }
apart_within() {
    crop "$1" "$3" "$4" "$5" "$6" "$work/a.png"
    crop "$2" "$3" "$4" "$5" "$6" "$work/b.png"
    pixels_apart "$work/a.png" "$work/b.png"
}
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# A photo of our own, as in the other test of the bare player.
convert -size 900x600 gradient:'#FF0000-#0000FF' -fill '#FFFF00' -draw 'circle 450,300 450,120' \
    -fill '#00C000' -draw 'rectangle 40,40 300,240' "$work/photo.png"

say "The bare player with a photo, openbox managing its window"
# Dealt at once, as a script asks: the size of the game is not what this tests.
run_player "$player" --pieces 30 "$work/photo.png"
wait_until "the game did not open" visible_named "Quolby Jigsaws"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$(visible_window "Quolby Jigsaws")")"
# The board: under the menu bar, above the row of box buttons.
left=$X
top=$((Y + 40))
right=$((X + WIDTH))
height=$((HEIGHT - 40 - 60))
shot_when first-game "the game did not settle" settled
first=$last_shot

say "A box window renamed by a double-click on its title"
xdotool mousemove $((left + 20)) $((top + 20))
xdotool key F1
title_shown() { settled "$1" && "$screenprobe" title "$1" > "$work/title.txt"; }
shot_when box-shown "F1 showed no box window" title_shown
read -r _ tl tt tr tb < "$work/title.txt"
[ $((tb - tt)) -ge 20 ] || fail "the title bar is $((tb - tt)) pixels high, too low to read"
# The title lies left of the sort button, in the middle of the bar.
title_end=$(((tl + tr) / 2 - 40))
rename_box() {
    xdotool mousemove $((tl + 30)) $(((tt + tb) / 2))
    sleep 0.2
    xdotool click --repeat 2 --delay 80 1
    sleep 0.8
    # The box's name is ready to be typed over.
    xdotool type --delay 20 "$1"
    xdotool key Return
}
rename_box "Hills sky"
shot_when box-named-hills-sky "the renamed box did not settle" settled
read -r _ plain < <("$screenprobe" ink "$last_shot" "$tl" "$tt" "$title_end" "$tb")
rename_box "Hills & sky"
shot_when box-renamed-hills-and-sky "the renamed box did not settle" settled
read -r _ literal < <("$screenprobe" ink "$last_shot" "$tl" "$tt" "$title_end" "$tb")
# An ampersand and a space drawn as characters are far wider than the one
# space a shortcut mark would leave.
[ $((literal - plain)) -ge 9 ] ||
    fail "the title \"Sort Box (Hills & sky)\" reaches only $((literal - plain)) pixels further than \"Sort Box (Hills sky)\""
say "  the title reads \"Sort Box (Hills & sky)\": $((literal - plain)) pixels wider than without the ampersand"

say "The magnifier at four times, moving out of the pointer's way"
# Along the board's right edge, low and high, where the magnifier's frame and
# bevel lie when it sits in the corner there, whatever it magnifies.
lower_y=$((top + height * 4 / 5))
upper_y=$((top + height / 10))
corner_x=$((right - 12))
xdotool mousemove $((left + 200)) $((top + height / 2))
shot_when before-magnifier "the board did not settle" settled
plain_board=$last_shot
xdotool key alt+d
sleep 0.4
xdotool key m
sleep 0.4
xdotool key 4
xdotool mousemove $((left + 210)) $((top + height / 2 + 5))
magnified() {
    settled "$1" && [ "$(apart_within "$plain_board" "$1" "$corner_x" "$lower_y" 12 40)" != 0 ] &&
        [ "$(apart_within "$plain_board" "$1" "$corner_x" "$upper_y" 12 40)" = 0 ]
}
shot_when magnifier-x4-bottom-right "no magnifier in the bottom right corner" magnified
# The pointer walks into the window from the left: it goes to the top.
for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((left + 210 + (right - 40 - left - 210) * i / 8)) "$lower_y"
    sleep 0.1
done
moved_up() {
    settled "$1" && [ "$(apart_within "$plain_board" "$1" "$corner_x" "$lower_y" 12 40)" = 0 ] &&
        [ "$(apart_within "$plain_board" "$1" "$corner_x" "$upper_y" 12 40)" != 0 ]
}
shot_when magnifier-moved-top-right "the magnifier did not move out of the pointer's way" moved_up
xdotool key alt+d
sleep 0.4
xdotool key m
sleep 0.4
xdotool key o
xdotool mousemove $((left + 20)) $((top + 20))
shot_when magnifier-off "the magnifier did not go" settled

say "Zoomed in: scroll bars, arrow keys, Home"
fitted=$last_shot
for _ in 1 2 3; do
    xdotool keydown ctrl click 4 keyup ctrl
    sleep 0.2
done
zoomed() { settled_after "$fitted" "$1"; }
shot_when zoomed-in-scroll-bars "Ctrl and the wheel did not zoom in" zoomed
zoomed_shot=$last_shot
# The board inside its scroll bars, which only a scroll changes now; all of
# it, since any one corner may show nothing but the table's colour before and
# after, wherever the deal put the pieces.
corner_apart() { apart_within "$1" "$2" $((left + 10)) $((top + 10)) $((right - left - 40)) $((height - 40)); }
# A click in the vertical bar's trough, below its thumb, scrolls a page down.
click_at $((right - 4)) $((top + height * 3 / 4))
paged() { settled "$1" && above "$(corner_apart "$zoomed_shot" "$1")" 1000; }
shot_when scroll-bar-paged-down "a click on the vertical scroll bar did not scroll" paged
paged_shot=$last_shot
xdotool key Right Right Right
arrowed() { settled "$1" && above "$(corner_apart "$paged_shot" "$1")" 1000; }
shot_when arrow-keys-scrolled "the arrow keys did not scroll the view" arrowed
xdotool key Home
fits_again() { settled "$1" && [ "$(pixels_apart "$fitted" "$1")" = 0 ]; }
shot_when home-fits "Home did not show the whole table as before" fits_again

say "All steps passed; screenshots in $shots"
