# What every end-to-end script does around its steps, sourced by them: a
# virtual X display of its own with a fresh home, what a person does there
# (xdotool), screenshots, and a failure that shows the screen and what the
# player printed.
#
# The script sets before sourcing:
#   shots   folder for the screenshots, emptied here
# and, to save games, at any time before:
#   probe   the e2e_savedgame tool, which prints a saved game
# and may set at any time:
#   screen  a name for the display in use, put before screenshot names and
#           failures when a script plays on several displays
#   tools   further programs the script needs

for tool in Xvfb xdotool import compare ${tools:-}; do
    command -v "$tool" > /dev/null || { echo "missing $tool: run scripts/install-deps.sh" >&2; exit 1; }
done

rm -rf "$shots"
mkdir -p "$shots"
work=$(mktemp -d)
player_pid=
xvfb_pid=
sound=
screen=${screen:-}
step=0

stop_display() {
    if [ -n "$player_pid" ]; then
        kill "$player_pid" 2> /dev/null || true
        # It writes its automatic save on the way out: the files it leaves go
        # only once it has gone.
        for _ in $(seq 1 100); do
            kill -0 "$player_pid" 2> /dev/null || break
            sleep 0.1
        done
    fi
    player_pid=
    [ -n "$sound" ] && { pulseaudio --kill 2> /dev/null || true; }
    sound=
    # Xvfb removes its display's lock and socket as it goes: the next display
    # must not take the same number while they are still being removed.
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2> /dev/null || true
        wait "$xvfb_pid" 2> /dev/null || true
    fi
    xvfb_pid=
}
cleanup() {
    stop_display
    [ -n "${E2E_KEEP:-}" ] && echo "kept $work" >&2 || rm -rf "$work"
}
trap cleanup EXIT

say() { printf '%s\n' "$*"; }
fail() {
    local failure=$shots/${screen:+$screen-}failure.png
    say "FAILED${screen:+ ($screen)}: $*" >&2
    import -window root "$failure" 2> /dev/null || true
    say "screen at the failure: $failure; windows shown:" >&2
    for id in $(xdotool search --onlyvisible --name '' 2> /dev/null); do
        say "  '$(xdotool getwindowname "$id")'" >&2
    done
    [ -f "$work/player.log" ] && { say "the player printed:" >&2; cat "$work/player.log" >&2; }
    [ -s "$work/xvfb.log" ] && { say "Xvfb printed:" >&2; cat "$work/xvfb.log" >&2; }
    exit 1
}
next_shot() {
    step=$((step + 1))
    last_shot=$shots/${screen:+$screen-}$(printf '%02d-%s.png' "$step" "$1")
}
# Takes a screenshot; its path goes to $last_shot.
shot() {
    next_shot "$1"
    sleep 0.5 # let the last repaint reach the screen
    import -window root "$last_shot"
    say "  screenshot $(basename "$last_shot")"
}

# Takes screenshots until one shows what the step expects: until the command
# (its arguments, then the screenshot's path) succeeds. A repaint reaches the
# screen when it does, on a loaded machine long after the event that asked
# for it, so a screenshot that is compared is never taken after a fixed wait.
# Gives up after half a minute with the message; the last try stays in
# $last_shot.
shot_when() {
    local name=$1 what=$2 deadline=$((SECONDS + 30))
    shift 2
    next_shot "$name"
    rm -f "$work/settled.png"
    until import -window root "$last_shot" && "$@" "$last_shot"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$what (see $(basename "$last_shot"))"
        sleep 0.2
    done
    say "  screenshot $(basename "$last_shot")"
}

# How many pixels of two pictures differ.
pixels_apart() { compare -metric AE "$1" "$2" null: 2>&1 | awk '{ print $1 }'; }
# For shot_when: the screen has stopped changing, the same as at the try
# before.
settled() {
    local previous=$work/settled.png
    if [ -f "$previous" ] && [ "$(pixels_apart "$1" "$previous")" = 0 ]; then
        return 0
    fi
    cp "$1" "$previous"
    return 1
}
# For shot_when: settled, and not the screen of the picture $1 any more.
settled_after() { [ "$(pixels_apart "$1" "$2")" != 0 ] && settled "$2"; }

# Polls for up to fifteen seconds until the command succeeds.
wait_until() {
    local what=$1
    shift
    for _ in $(seq 1 75); do
        "$@" && return 0
        sleep 0.2
    done
    fail "$what"
}

# A display of the size (WIDTHxHEIGHT) and a fresh home, for the player on X
# whatever platform the test runner chose.
start_display() {
    local size=$1 home=$work/home${screen:+-$screen}
    exec 3> "$work/display"
    # Without -noreset the server resets whenever its last client leaves (the
    # xdotool that saw it answer, a player that ended) and refuses
    # connections for that moment: a player started then could not connect.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset > "$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    wait_until "Xvfb did not start" test -s "$work/display"
    export DISPLAY=":$(head -n1 "$work/display")"
    # A player started before the server takes clients would abort at once.
    display_answers() { xdotool getdisplaygeometry > /dev/null 2>&1; }
    wait_until "the display $DISPLAY did not answer" display_answers
    export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share
    export XDG_RUNTIME_DIR=$work/run${screen:+-$screen}
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM
}

# A silent sound card, so that the player's sounds can be heard as streams.
start_sound() {
    pulseaudio --daemonize=yes --exit-idle-time=-1 -n --log-target=file:"$work/pulse.log" \
        --load="module-null-sink sink_name=silence" --load=module-native-protocol-unix 2> /dev/null
    sound=yes
    wait_until "PulseAudio did not start" pactl info > /dev/null 2>&1
}

# The first shown window whose title is exactly $1. The start and end pages
# have no title of their own: X knows them by the application's name.
visible_window() {
    local id
    for id in $(xdotool search --onlyvisible --name '' 2> /dev/null); do
        if [ "$(xdotool getwindowname "$id" 2> /dev/null)" = "$1" ]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}
visible_named() { visible_window "$1" > /dev/null; }
not_visible_named() { ! visible_named "$1"; }
player_ended() { ! kill -0 "$player_pid" 2> /dev/null; }

# Starts the player (the command and its arguments) in the background as
# $player_pid. An early end is left for the steps to find.
run_player() {
    "$@" > "$work/player.log" 2>&1 &
    player_pid=$!
}

# The origin of a shown window on the screen, as X Y.
window_origin() {
    local X Y WINDOW SCREEN WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$(visible_window "$1")")"
    echo "$X $Y"
}

click_at() { xdotool mousemove "$1" "$2" click 1; }

# Presses on a piece, moves it in small steps as a hand would and lets go.
drag() {
    local x0=$1 y0=$2 x1=$3 y1=$4
    xdotool mousemove "$x0" "$y0" mousedown 1
    for i in 1 2 3 4 5 6; do
        sleep 0.05
        xdotool mousemove $((x0 + (x1 - x0) * i / 6)) $((y0 + (y1 - y0) * i / 6))
    done
    sleep 0.1
    xdotool mouseup 1
}

# Saves the game as the file $1 with Ctrl+S and its window, and prints it
# through $probe into $1.txt.
save_game() {
    xdotool key ctrl+s
    wait_until "the Save window did not open" visible_named Save
    xdotool key ctrl+a
    xdotool type --delay 10 "$1"
    xdotool key Return
    wait_until "the Save window did not close" not_visible_named Save
    wait_until "nothing was saved as $1" test -s "$1"
    "$probe" "$1" > "$1.txt" || fail "the player saved a file it cannot read back: $1"
}
piece_count() { grep -c '^piece ' "$1.txt"; }
group_count() { awk '$1 == "container" { n += $4 } END { print n }' "$1.txt"; }

# Saves the game again as $2 and fails unless it is the game saved as $1,
# board and bytes.
expect_same_game() {
    save_game "$2"
    cmp -s "$1.txt" "$2.txt" || fail "the resumed board is not the saved one"
    cmp -s "$1" "$2" || fail "the resumed game saves differently"
}

# Ends the player with Exit where it shows no end pages.
exit_player() {
    xdotool key ctrl+x
    wait_until "the player did not end after Exit" player_ended
    player_pid=
}
