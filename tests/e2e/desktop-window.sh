#!/usr/bin/env bash
# The bare player as a window of a desktop: on a laptop's screen (1366x768)
# with a window manager (openbox), a photo given on the command line opens
# in a framed window, maximised the first time; made smaller and maximised
# again, the board refits the window each time; carrying a piece shows on the
# bar; Exit > Discard ends without keeping the game, and the next start
# offers nothing to resume and opens the window as it was left. Every step
# leaves a screenshot in SHOTS.
#
#   desktop-window.sh PLAYER SCREENPROBE SHOTS
#     PLAYER       the bare player, jigsaws-player
#     SCREENPROBE  the e2e_screenprobe tool, which finds the table on a screenshot
#     SHOTS        folder for the screenshots, emptied first
set -euo pipefail

player=$1
screenprobe=$2
shots=$3

tools="openbox convert xprop xwininfo"
. "$(dirname "$0")/session.sh"

start_display 1366x768
openbox --sm-disable > "$work/openbox.log" 2>&1 &
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; }
wait_until "openbox did not start" wm_running

# Changes reach the automatic save at once.
export JIGSAWS_AUTOSAVE_INTERVAL_MS=0
autosave_dir=$XDG_DATA_HOME/Quolby/Jigsaws/autosave
kept_games() { ls "$autosave_dir"/*.jigsaw 2> /dev/null | wc -l; }

convert -size 900x600 gradient:'#FF0000-#0000FF' -fill '#FFFF00' -draw 'circle 450,300 450,120' \
    -fill '#00C000' -draw 'rectangle 40,40 300,240' "$work/photo.png"

# The player's window: its id, then where its inside is (X Y W H, from the
# window manager's point of view: xdotool counts the frame twice).
window_id() { visible_window "Quolby Jigsaws"; }
client_box() {
    xwininfo -id "$(window_id)" | awk '/Absolute upper-left X/ { x = $NF }
        /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF }
        END { print x, y, w, h }'
}
maximised() { xprop -id "$(window_id)" _NET_WM_STATE | grep -q MAXIMIZED_HORZ; }
not_maximised() { ! maximised; }
# The title bar the window manager put above the window: its height.
frame_top() { xprop -id "$(window_id)" _NET_FRAME_EXTENTS | awk -F', ' '{ print $3 }'; }
# Openbox maximises and restores a window on a double click on its title.
toggle_maximised() {
    local x y w h
    read -r x y w h <<< "$(client_box)"
    xdotool mousemove $((x + w / 2)) $((y - $(frame_top) / 2)) click --repeat 2 --delay 80 1
}

# The window's inside on the screenshot $1, as $2.
window_of() {
    local x y w h
    read -r x y w h <<< "$(client_box)"
    convert "$1" -crop "${w}x${h}+${x}+${y}" +repage "$2"
}
# For shot_when: the screen has settled and the table shows in the window
# with nothing on it cut by its edges (the probe fails then); the table's box
# in the window goes to $table.
table_in_window() {
    settled "$1" || return 1
    window_of "$1" "$work/window.png"
    table=$("$screenprobe" layout "$work/window.png" | awk '$1 == "table" { print $2, $3, $4, $5 }')
    [ -n "$table" ]
}
# A point well inside a piece on the table, on the screen.
piece_on_screen() {
    local x y w h px py
    read -r x y w h <<< "$(client_box)"
    window_of "$1" "$work/window.png"
    read -r px py <<< "$("$screenprobe" piece "$work/window.png")"
    echo $((x + px)) $((y + py))
}
table_width() { awk '{ print $3 - $1 }' <<< "$1"; }

say "The bare player in a window of the desktop"
# Dealt at once, as a script asks: the size of the game is not what this tests.
run_player "$player" --pieces 30 "$work/photo.png"
wait_until "the game did not open" visible_named "Quolby Jigsaws"
wait_until "the first window is not maximised" maximised
[ "$(frame_top)" -gt 0 ] || fail "the window has no title bar"
shot_when window-maximised "the board does not fit the maximised window" table_in_window
maximised_table=$table
say "  framed, maximised the first time; the board fits it"

toggle_maximised
wait_until "the window stayed maximised" not_maximised
xdotool windowsize "$(window_id)" 900 620
xdotool windowmove "$(window_id)" 120 60
smaller() { read -r _ _ w h <<< "$(client_box)"; [ "$w" -eq 900 ] && [ "$h" -eq 620 ]; }
wait_until "the window did not take the size asked" smaller
shot_when window-resized "the board does not refit the smaller window" table_in_window
[ "$(table_width "$table")" -lt "$(table_width "$maximised_table")" ] ||
    fail "the table did not get smaller with the window: $table against $maximised_table"
say "  made smaller (900 by 620): the whole table in sight, smaller"

toggle_maximised
wait_until "the window did not maximise again" maximised
shot_when window-maximised-again "the board does not refit the maximised window" table_in_window
[ "$(table_width "$table")" = "$(table_width "$maximised_table")" ] ||
    fail "the maximised board is not as before: $table against $maximised_table"
say "  maximised again: the board as large as at the start"

say "Carrying"
# The bar above the board, as it shows.
bar_of() {
    local x y w h
    read -r x y w h <<< "$(client_box)"
    convert "$1" -crop "${w}x40+${x}+${y}" +repage "$2"
}
bar_of "$last_shot" "$work/bar-before.png"
read -r px py <<< "$(piece_on_screen "$last_shot")"
click_at "$px" "$py"
xdotool mousemove $((px + 30)) $((py + 30))
bar_changed() { settled "$1" && bar_of "$1" "$work/bar-now.png" &&
    [ "$(pixels_apart "$work/bar-before.png" "$work/bar-now.png")" != 0 ]; }
shot_when carrying "carrying a piece does not show on the bar" bar_changed
xdotool click 3
bar_back() { settled "$1" && bar_of "$1" "$work/bar-now.png" &&
    [ "$(pixels_apart "$work/bar-before.png" "$work/bar-now.png")" = 0 ]; }
shot_when put-down "the bar did not come back after the piece was put down" bar_back
say "  a click picks a piece up and the bar says so; a right click puts it down and the bar is back"

say "Exit > Discard"
read -r px py <<< "$(piece_on_screen "$last_shot")"
# Across the middle of the window, so that the piece moves far and stays in it.
read -r x y w h <<< "$(client_box)"
to_x=$((x + w / 2 + (px < x + w / 2 ? 150 : -150)))
drag "$px" "$py" "$to_x" $((y + h / 2))
wait_until "the move was not kept automatically" test "$(kept_games)" -gt 0
xdotool key ctrl+x
wait_until "Exit did not ask about the changed game" visible_named "Save game"
shot exit-question
xdotool key Tab space # from Save to Discard
wait_until "the player did not end after Discard" player_ended
player_pid=
[ "$(kept_games)" = 0 ] || fail "the discarded game is still kept for the next start"
say "  Discard ended the player and left no game to resume"

run_player "$player" --pieces 30 "$work/photo.png"
wait_until "the game did not open again" visible_named "Quolby Jigsaws"
no_question() { settled "$1" && not_visible_named "Resume game"; }
shot_when restarted-no-resume "the next start did not settle" no_question
visible_named "Resume game" && fail "the next start offers the discarded game"
maximised || fail "the window did not open maximised as it was left"
xdotool key ctrl+x
wait_until "the player did not end after Exit" player_ended
player_pid=
say "  the next start offers no game to resume and opens maximised as left"
say "passed"
