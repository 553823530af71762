#!/usr/bin/env bash
# The demo as a screen reader user meets it: everything read through AT-SPI
# on a session bus of its own, the game played with keys alone (xdotool).
# Every control must have a name, and every move on the board must be told
# in words on the board's focused item.
#
#   screen-reader.sh DEMO_DIR SHOTS
#     DEMO_DIR  folder with jigsaws-demo-autosolve (the demo with Auto Solve)
#     SHOTS     folder for the screenshots, emptied first
#
# Runs itself again inside dbus-run-session when no session bus is there.
set -euo pipefail

if [ -z "${JIGSAWS_A11Y_BUS:-}" ]; then
    export JIGSAWS_A11Y_BUS=1
    exec dbus-run-session -- bash "$0" "$@"
fi

demo_dir=$1
shots=$2
here=$(dirname "$0")
probe="/usr/bin/python3 $here/a11y-probe.py"

tools="dbus-run-session /usr/libexec/at-spi-bus-launcher"
. "$here/session.sh"

a11y_pid=
trap '[ -n "$a11y_pid" ] && kill "$a11y_pid" 2> /dev/null; cleanup' EXIT

start_display 1366x768
# The accessibility bus and its registry, as a desktop session starts them.
/usr/libexec/at-spi-bus-launcher --launch-immediately > "$work/a11y.log" 2>&1 &
a11y_pid=$!
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# No sound card: the sounds are not what this test listens to.
run_player "$demo_dir/jigsaws-demo-autosolve"

no_unnamed_control() {
    local unnamed
    unnamed=$($probe unnamed 2> /dev/null) || return 1
    [ -z "$unnamed" ] && return 0
    say "unnamed: $unnamed" > "$work/unnamed.txt"
    return 1
}
# What the board tells, kept for a failure to show.
board_says() { $probe board > "$work/board.txt" 2>&1; grep -q -- "$1" "$work/board.txt"; }
# Waits as wait_until does until the board tells what matches $2.
board_told() {
    for _ in $(seq 1 75); do
        board_says "$2" && return 0
        sleep 0.2
    done
    fail "$1; the board told: $(cat "$work/board.txt")"
}
told() { $probe board 2> /dev/null | sed -n 's/^list item: //p'; }
# Where the item told about is on the screen.
told_at() { $probe board 2> /dev/null | sed -n '/^list item: /{n;p}'; }

wait_until "the agreement is not read out" $probe has text "Licence agreement"
no_unnamed_control || fail "the agreement window has controls without a name: $(cat "$work/unnamed.txt")"
shot agreement
say "  the agreement: its text and every control are named"

# No window manager hands the keyboard over: the window takes it as a new
# window of a desktop session would.
xdotool windowfocus --sync "$(visible_window "License Agreement")"
xdotool key alt+a
sleep 0.5 # Next becomes enabled once the choice has been taken in
xdotool key alt+n
wait_until "the start pages are not read out" $probe has dialog "Picture pages"
wait_until "the first start page has no name" $probe has filler "Start page 1 of *"
# Page on to the last page's Start, the pages window keeping the keyboard.
for _ in $(seq 1 40); do
    visible_named "Quolby Jigsaws" && break
    if pages=$(visible_window Jigsaws); then
        xdotool windowfocus --sync "$pages"
        if $probe has "push button" Start; then xdotool key alt+s; else xdotool key alt+n; fi
    fi
    sleep 0.5
done
wait_until "the game did not start" visible_named "Quolby Jigsaws"
main=$(visible_window "Quolby Jigsaws")
# Keys for the main window, which has the keyboard as it would on a desktop.
key() { xdotool windowfocus --sync "$main" key "$@"; }
board_told "the board is not read out" "^Puzzle board: 0 of 30 pieces joined"
no_unnamed_control || fail "the main window has controls without a name: $(cat "$work/unnamed.txt")"
$probe has "push button" "Sorting box 1, F1: closed, empty" ||
    fail "the first box button is not a named push button"
shot board
say "  the main window: the board, every menu, bar button and box button are named"

key F11
wait_until "the picture window is not read out" $probe has filler "The whole puzzle picture"
no_unnamed_control || fail "the picture window has controls without a name: $(cat "$work/unnamed.txt")"
key F11
key ctrl+n
wait_until "the challenge chooser is not read out" $probe has dialog "Select challenge"
no_unnamed_control || fail "the challenge chooser has controls without a name: $(cat "$work/unnamed.txt")"
shot chooser
chooser=$(visible_window "Select challenge")
xdotool windowfocus --sync "$chooser" key Escape
wait_until "the challenge chooser did not close" not_visible_named "Select challenge"
say "  the picture window and the challenge chooser: every control is named"

key Tab
board_told "Tab told nothing" "^list item: .*piece.*neighbours\? joined; .*; on the table$"
say "  Tab: $(told)"
first=$(told_at)
key Right
# Two pieces may be told alike: the ring went where the item now is.
wait_until "the right arrow told nothing new" eval '[ "$(told_at)" != "$first" ] || told | grep -q "^no piece"'
say "  Right: $(told)"
key space
board_told "a pick-up was not told" "^list item: picked up: "
say "  Space: $(told)"
key shift+Down shift+Down
key Escape
board_told "putting back was not told" "^list item: put back$"
say "  Escape: $(told)"
shot keyboard-ring

# Auto Solve, as a screen reader's user clicks a named control, makes the
# next drop gather every piece: a join and the completion are told.
$probe press "check box" "Auto Solve" || fail "Auto Solve cannot be pressed"
wait_until "Auto Solve did not turn on" $probe state "check box" "Auto Solve" checked
wait_until "the keyboard did not come back to the board" $probe state list "Puzzle board" focused
key space
key Return
board_told "the join was not told" \
    "^list item: put down; joined: 30 pieces in this group; on the table; the puzzle is complete$"
say "  Space, Enter: $(told)"
wait_until "the ending is not read out" $probe has label "The puzzle is complete!*"
shot complete
say "screen reader: every control named, every move told"
