#!/usr/bin/env bash
# Plays the packed demo puzzle as a person would: on a virtual X display,
# with real mouse clicks and keys from xdotool, sound going to a silent
# PulseAudio sink. Every step checks what a player could see or hear, or
# what the player wrote, and leaves a screenshot in SHOTS.
#
#   play-demo.sh DEMO_DIR PROBE SHOTS
#     DEMO_DIR  folder with jigsaws-demo and jigsaws-demo-autosolve
#     PROBE     the e2e_savedgame tool, which prints a saved game
#     SHOTS     folder for the screenshots, emptied first
set -euo pipefail

demo_dir=$1
probe=$2
shots=$3

tools="pulseaudio pactl"
. "$(dirname "$0")/session.sh"

# A screen on which the demo's board holds the picture and its sorted pieces
# one board pixel to one screen pixel, so that places read from saved games
# are places on the screen.
screen_w=1920
start_display ${screen_w}x1200
start_sound

start_player() {
    run_player "$1"
}

# Answers the Save or Open file window with a typed path.
answer_file_window() {
    local title=$1 path=$2
    wait_until "the $title window did not open" visible_named "$title"
    xdotool type --delay 10 "$path"
    xdotool key Return
    wait_until "the $title window did not close" not_visible_named "$title"
}

save_game() {
    xdotool key ctrl+s
    answer_file_window Save "$1"
    wait_until "nothing was saved as $1" test -s "$1"
    "$probe" "$1" > "$1.txt" || fail "the player saved a file it cannot read back: $1"
}

piece_count() { grep -c '^piece ' "$1.txt"; }
group_count() { awk '$1 == "container" { n += $4 } END { print n }' "$1.txt"; }
# X and Y of the piece in column $2, row $3.
piece_place() { awk -v c="$2" -v r="$3" '$1 == "piece" && $4 == c && $5 == r { print $6, $7 }' "$1.txt"; }
sink_rates() { pactl list short sink-inputs | grep -o '[0-9]*Hz' || true; }
sound_at_rate() { sink_rates | grep -qx "$1Hz"; }
silent() { [ -z "$(sink_rates)" ]; }

# Accepts the agreement and pages through the start pages into the game.
enter_game() {
    wait_until "the agreement did not open" visible_named "License Agreement"
    read -r ax ay <<< "$(window_origin "License Agreement")"
    click_at $((ax + 15)) $((ay + 356)) # I accept
    click_at $((ax + 485)) $((ay + 419)) # Next
    wait_until "the agreement stayed open after accepting" not_visible_named "License Agreement"
    wait_until "no start page after the agreement" visible_named Jigsaws
    [ "${1:-}" = show ] && shot start-page
    for page in 1 2 3; do
        # Next, Next, Start: the default button of each page.
        xdotool key Return
        sleep 0.4
    done
    wait_until "the game did not open after the start pages" visible_named "Quolby Jigsaws"
    read -r mx my <<< "$(window_origin "Quolby Jigsaws")"
    board_x=$mx
    board_y=$((my + 40)) # under the menu bar
}

# Pages through the two end pages with their buttons' keys; the program ends.
leave_game() {
    xdotool key ctrl+x
    wait_until "Exit showed no end page" visible_named Jigsaws
    shot end-page-1
    xdotool key alt+n # &Next
    sleep 0.4
    visible_named Jigsaws || fail "Next on the first end page closed the pages"
    shot end-page-2
    xdotool key alt+x # E&xit
    wait_until "the player did not end after E&xit" player_ended
    wait "$player_pid" || fail "the player ended with status $?"
    player_pid=
}

# The container of the piece in column $2, row $3, and the size of its group.
piece_home() {
    awk -v c="$2" -v r="$3" '$1 == "piece" { n[$2 " " $3]++ }
        $1 == "piece" && $4 == c && $5 == r { home = $2 " " $3 }
        END { split(home, h, " "); print h[1], n[home] }' "$1.txt"
}
# Box window of container $2 (1 to 10): VISIBLE GROUPS LEFT TOP RIGHT BOTTOM.
box_record() { awk -v b="$2" '$1 == "container" && $2 == b { print $3, $4, $5, $6, $7, $8 }' "$1.txt"; }
# A shown window named like the pages, close under the File menu's title.
file_menu_shown() {
    local id X Y WINDOW SCREEN WIDTH HEIGHT
    for id in $(xdotool search --onlyvisible --name '' 2> /dev/null); do
        [ "$(xdotool getwindowname "$id" 2> /dev/null)" = Jigsaws ] || continue
        eval "$(xdotool getwindowgeometry --shell "$id")"
        [ "$X" -lt $((mx + 40)) ] && [ "$Y" -gt "$my" ] && [ "$Y" -lt $((board_y + 10)) ] && return 0
    done
    return 1
}
# How far two pictures differ, 0 (same) to 1, as ImageMagick's RMSE.
difference() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'; }
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
board_of() { convert "$1" -crop "1280x740+$board_x+$board_y" +repage "$2"; }
# For shot_when: the board looks like the board in the picture $1.
board_like() { board_of "$2" "$work/board.png" && below "$(difference "$1" "$work/board.png")" 0.01; }

# Easy on the 1000 by 750 demo picture: 6 by 5 cells of 167 by 151.
cell_w=167
cell_h=151

say "The published demo"
# Each part has automatic saves of its own: the demos share their picture.
export XDG_DATA_HOME=$work/data-demo
start_player "$demo_dir/jigsaws-demo"
wait_until "the agreement did not open" visible_named "License Agreement"
shot agreement
read -r ax ay <<< "$(window_origin "License Agreement")"
click_at $((ax + 485)) $((ay + 419)) # Next, before accepting
sleep 0.5
visible_named "License Agreement" || fail "Next went on without the agreement being accepted"
enter_game show
grep -q '6F1C2B7A-3D4E-4F5A-9B8C-0D1E2F3A4B5C%7D=1' "$XDG_CONFIG_HOME/Quolby/Jigsaws.conf" ||
    fail "the acceptance was not recorded"
shot first-game
say "  accepted the agreement (recorded in the settings) and paged into the game"

save_game "$work/dealt.pcp"
grep -qx 'game 0' "$work/dealt.pcp.txt" || fail "the first game is not the easy one"
[ "$(piece_count "$work/dealt.pcp")" = 30 ] || fail "the first game does not have 30 pieces"
[ "$(group_count "$work/dealt.pcp")" = 30 ] || fail "pieces were joined before play"
say "  the first game is Easy: 30 single pieces"

click_at $((mx + 320)) $((my + 19)) # Sort Table
wait_until "sorting made no sound" sound_at_rate 22050
save_game "$work/sorted.pcp"
# Laid out apart: no two pieces' cells overlap.
awk -v w=$cell_w -v h=$cell_h '$1 == "piece" { x[n] = $6; y[n] = $7; n++ }
    END { for (i = 0; i < n; i++) for (j = i + 1; j < n; j++) {
            dx = x[i] - x[j]; dy = y[i] - y[j]
            if ((dx < 0 ? -dx : dx) < w && (dy < 0 ? -dy : dy) < h) exit 1 } }' \
    "$work/sorted.pcp.txt" || fail "Sort Table left pieces on top of each other"
shot sorted
wait_until "the sound card was kept after the sort sound" silent
say "  sorted the table: no piece lies on another; the sort sound played and let the card go"

read -r x0 y0 <<< "$(piece_place "$work/sorted.pcp" 0 0)"
read -r x1 y1 <<< "$(piece_place "$work/sorted.pcp" 1 0)"
# Take the second piece of the top row by its middle and put it down a few
# pixels off its place right of the first.
drag $((board_x + x1 + cell_w / 2)) $((board_y + y1 + cell_h / 2)) \
    $((board_x + x0 + cell_w + cell_w / 2 + 3)) $((board_y + y0 + cell_h / 2 + 2))
wait_until "joining made no sound" sound_at_rate 8000
shot joined
save_game "$work/joined.pcp"
[ "$(group_count "$work/joined.pcp")" = 29 ] || fail "the two neighbours did not join"
read -r jx0 jy0 <<< "$(piece_place "$work/joined.pcp" 0 0)"
read -r jx1 jy1 <<< "$(piece_place "$work/joined.pcp" 1 0)"
[ "$jy0" = "$jy1" ] && [ $((jx1 - jx0)) -ge 160 ] && [ $((jx1 - jx0)) -le 170 ] ||
    fail "the joined pieces do not sit side by side: ($jx0,$jy0) and ($jx1,$jy1)"
say "  joined two neighbours by dragging one beside the other"

xdotool key F1
sleep 0.3
shot box-open
save_game "$work/box.pcp"
read -r visible groups bl bt br bb <<< "$(box_record "$work/box.pcp" 1)"
[ "$visible $groups" = "1 0" ] || fail "F1 did not open the empty box 1"
# A single piece in the top rows that nothing else overlaps and whose middle
# the box window does not cover.
read -r col row px py <<< "$(awk -v w=$cell_w -v h=$cell_h -v l="$bl" -v t="$bt" -v r="$br" -v b="$bb" \
    'function apart(i, j) { return (x[i] - x[j] >= w || x[j] - x[i] >= w || y[i] - y[j] >= h || y[j] - y[i] >= h) }
     $1 == "piece" { g[n] = $2 " " $3; size[g[n]]++; c[n] = $4; r_[n] = $5; x[n] = $6; y[n] = $7; n++ }
     END { for (i = 0; i < n; i++) {
             cx = x[i] + w / 2; cy = y[i] + h / 2
             if (size[g[i]] != 1 || y[i] >= 300 || (cx >= l && cx <= r && cy >= t && cy <= b)) continue
             alone = 1
             for (j = 0; j < n; j++) if (j != i && !apart(i, j)) alone = 0
             if (alone) { print c[i], r_[i], x[i], y[i]; exit } } }' "$work/box.pcp.txt")"
[ -n "$col" ] || fail "no single piece in sight to put into the box"
drag $((board_x + px + cell_w / 2)) $((board_y + py + cell_h / 2)) \
    $((board_x + (bl + br) / 2)) $((board_y + (bt + bb) / 2))
sleep 0.3
shot piece-in-box
save_game "$work/filled.pcp"
[ "$(piece_home "$work/filled.pcp" "$col" "$row")" = "1 1" ] ||
    fail "the piece in column $col, row $row did not go into box 1"
previous_shot=$last_shot
xdotool key F1
shot_when box-closed "closing box 1 left the board unsettled" settled_after "$previous_shot"
board_of "$last_shot" "$work/arranged.png"
save_game "$work/arranged.pcp"
read -r visible groups _ <<< "$(box_record "$work/arranged.pcp" 1)"
[ "$visible $groups" = "0 1" ] || fail "closing box 1 did not keep its piece out of sight"
say "  opened box 1 with F1, dropped the piece in column $col, row $row into it, closed it"

xdotool key ctrl+n
wait_until "Play showed no challenge chooser" visible_named "Select challenge"
xdotool key Return # Play! on the running challenge, Easy
wait_until "the challenge chooser stayed open" not_visible_named "Select challenge"
sleep 0.3
shot new-game
save_game "$work/new.pcp"
[ "$(group_count "$work/new.pcp")" = 30 ] && [ "$(box_record "$work/new.pcp" 1 | cut -d' ' -f2)" = 0 ] ||
    fail "the new game is not 30 single pieces on the table"
cmp -s "$work/arranged.pcp" "$work/new.pcp" && fail "the new game is the old one"
say "  started a new Easy game: 30 single pieces again"

xdotool key ctrl+o
answer_file_window Open "$work/arranged.pcp"
shot_when resumed "the resumed board does not look like the saved one" board_like "$work/arranged.png"
save_game "$work/resumed.pcp"
cmp -s "$work/arranged.pcp" "$work/resumed.pcp" || fail "the resumed game differs from the one saved"
say "  opened the saved game: the same file when saved again, the same board on the screen"

leave_game
say "  left through the end pages with E&xit; the player ended cleanly"

say "The demo with Auto Solve"
export XDG_DATA_HOME=$work/data-autosolve
start_player "$demo_dir/jigsaws-demo-autosolve"
enter_game
shot autosolve-game
# Auto Solve sits right of Sort Table in this build.
click_at $((mx + 455)) $((my + 19))
sleep 0.3
drops=0
# The applause outlasts a join's slash (a tenth of a second) by seconds: the
# card still plays at its rate a second after the drop only when the puzzle
# is complete.
applause_playing() { sleep 0.6 && sound_at_rate 8000; }
until [ "$drops" -gt 0 ] && applause_playing; do
    [ "$drops" -lt 5 ] || fail "five drops with Auto Solve did not complete the puzzle"
    save_game "$work/solving.pcp"
    read -r x y <<< "$(piece_place "$work/solving.pcp" $((drops % 6)) 4)"
    drag $((board_x + x + cell_w / 2)) $((board_y + y + cell_h / 2)) \
        $((board_x + x + cell_w / 2 + 40)) $((board_y + y + cell_h / 2 + 30))
    drops=$((drops + 1))
    sleep 0.5
done
# The applause runs for over three seconds; a join's slash (a tenth of one)
# is long gone a second after the end, the applause is not. Heard before the
# screenshot, which may take that long on a loaded machine.
sleep 1
sound_at_rate 8000 || fail "the sound of completing the puzzle was not the long applause"
! file_menu_shown || fail "a menu dropped open by itself at the end of the game"
shot_when ending-message "the board did not settle at the end" settled
# The message over the middle of the board: its pixels differ from the
# picture's there until the next key.
board_of "$last_shot" "$work/with-message.png"
# For shot_when: settled, and the board no longer the one with the message.
message_gone() {
    settled "$1" && board_of "$1" "$work/without-message.png" &&
        below 0.01 "$(difference "$work/with-message.png" "$work/without-message.png")"
}
xdotool key Escape # the message goes with the next key
shot_when solved "no message on the board at the end, or it stayed after a key" message_gone
save_game "$work/solved.pcp"
[ "$(group_count "$work/solved.pcp")" = 1 ] || fail "the puzzle is not in one piece"
read -r x y <<< "$(piece_place "$work/solved.pcp" 0 0)"
# The grid, 6 cells of 167, is centred: its margins are equal on both sides.
[ $((2 * x + 6 * cell_w - screen_w)) -ge -1 ] && [ $((2 * x + 6 * cell_w - screen_w)) -le 1 ] ||
    fail "the finished picture is not centred across the board: left at $x"
convert "$last_shot" -crop "1000x750+$((board_x + x))+$((board_y + y))" \
    +repage "$work/solved.png"
below "$(difference "$work/solved.png" "$demo_dir/art/picture.jpg")" 0.05 ||
    fail "the finished puzzle on the screen is not the picture"
say "  Auto Solve: $drops drop(s) finished it; the picture is whole and centred, applause, a message, no menu dropped down"
leave_game
say "  left through the end pages with E&xit; the player ended cleanly"

say "Nothing lost to a kill"
export XDG_DATA_HOME=$work/data-kill
# A change waits a second for the automatic save instead of the player's minute.
export JIGSAWS_AUTOSAVE_INTERVAL_MS=1000
autosave_dir=$XDG_DATA_HOME/Quolby/Jigsaws/autosave
start_player "$demo_dir/jigsaws-demo"
enter_game
click_at $((mx + 320)) $((my + 19)) # Sort Table: pieces apart
sleep 0.5
save_game "$work/before-kill.pcp"
read -r x0 y0 <<< "$(piece_place "$work/before-kill.pcp" 0 0)"
read -r x1 y1 <<< "$(piece_place "$work/before-kill.pcp" 1 0)"
drag $((board_x + x1 + cell_w / 2)) $((board_y + y1 + cell_h / 2)) \
    $((board_x + x0 + cell_w + cell_w / 2 + 3)) $((board_y + y0 + cell_h / 2 + 2))
autosaved() {
    local file
    file=$(ls "$autosave_dir"/*.pcp 2> /dev/null | head -n1) || return 1
    [ -n "$file" ] && "$probe" "$file" > "$work/autosave.txt" 2> /dev/null &&
        [ "$(awk '$1 == "container" { n += $4 } END { print n }' "$work/autosave.txt")" = 29 ]
}
# The sort was saved at once; the join follows within the interval set above.
for _ in $(seq 1 90); do
    autosaved && break
    sleep 1
done
autosaved || fail "the join was not saved automatically within a minute and a half"
shot_when before-kill "the board did not settle after the join" settled
board_of "$last_shot" "$work/before-kill.png"
kill -KILL "$player_pid"
wait "$player_pid" 2> /dev/null || true
player_pid=
say "  joined two pieces; the automatic save holds the join; killed the player"

start_player "$demo_dir/jigsaws-demo"
enter_game
wait_until "the next start offered no game to resume" visible_named "Resume game"
shot resume-offer
xdotool key Return # Resume your last game, the default
wait_until "the offer stayed open" not_visible_named "Resume game"
shot_when resumed-after-kill "the resumed board does not look like the one before the kill" \
    board_like "$work/before-kill.png"
save_game "$work/after-kill.pcp"
diff <(grep '^piece' "$work/autosave.txt") <(grep '^piece' "$work/after-kill.pcp.txt") > /dev/null ||
    fail "the resumed game is not the one saved automatically"
[ "$(group_count "$work/after-kill.pcp")" = 29 ] || fail "the resumed game lost its join"
say "  started again: Resume brought back the same board and pieces"

# The join before the kill may have laid its group over the next piece's
# place; sorted again, every group lies apart.
click_at $((mx + 320)) $((my + 19)) # Sort Table
sleep 0.5
save_game "$work/resorted.pcp"
read -r x2 y2 <<< "$(piece_place "$work/resorted.pcp" 2 0)"
read -r x1 y1 <<< "$(piece_place "$work/resorted.pcp" 1 0)"
drag $((board_x + x2 + cell_w / 2)) $((board_y + y2 + cell_h / 2)) \
    $((board_x + x1 + cell_w + cell_w / 2 + 3)) $((board_y + y1 + cell_h / 2 + 2))
sleep 0.5
xdotool key ctrl+n
wait_until "Play showed no challenge chooser" visible_named "Select challenge"
xdotool key Return
wait_until "a new game after a join did not ask first" visible_named "Save game"
shot asked-to-save
xdotool key Escape # Cancel
wait_until "the question stayed open after Cancel" not_visible_named "Save game"
save_game "$work/kept.pcp"
[ "$(group_count "$work/kept.pcp")" = 28 ] || fail "Cancel did not keep the game with its joins"
say "  Ctrl+N after a join asked to save; Cancel kept the game"
leave_game
say "  left through the end pages with E&xit; the player ended cleanly"
say "All steps passed; screenshots in $shots"
