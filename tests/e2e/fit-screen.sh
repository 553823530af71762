#!/usr/bin/env bash
# The demo on the screens most people have: a 1366 by 768 laptop, and a
# 2560 by 1440 screen at 200 % (QT_SCALE_FACTOR=2). With real keys and clicks
# from xdotool it checks that Auto Solve ends with the whole picture on the
# screen, and that after Sort Table in a Harder game every piece is in sight
# and one of the last sorted row can be dragged to its neighbour and joined.
#
#   fit-screen.sh DEMO_DIR PROBE SCREENPROBE SHOTS
#     DEMO_DIR     folder with jigsaws-demo-autosolve and art/picture.jpg
#     PROBE        the e2e_savedgame tool, which prints a saved game
#     SCREENPROBE  the e2e_screenprobe tool, which reads a screenshot
#     SHOTS        folder for the screenshots, emptied first
set -euo pipefail

demo_dir=$1
probe=$2
screenprobe=$3
shots=$4

for tool in Xvfb xdotool import; do
    command -v "$tool" > /dev/null || { echo "missing $tool: run scripts/install-deps.sh" >&2; exit 1; }
done

rm -rf "$shots"
mkdir -p "$shots"
work=$(mktemp -d)
player_pid=
xvfb_pid=

stop_display() {
    [ -n "$player_pid" ] && kill "$player_pid" 2> /dev/null || true
    player_pid=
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
    say "FAILED ($screen): $*" >&2
    import -window root "$shots/$screen-failure.png" 2> /dev/null || true
    say "screen at the failure: $shots/$screen-failure.png" >&2
    [ -f "$work/player.log" ] && { say "the player printed:" >&2; cat "$work/player.log" >&2; }
    exit 1
}
step=0
# Takes a screenshot; its path goes to $last_shot.
shot() {
    step=$((step + 1))
    last_shot=$shots/$(printf '%s-%02d-%s.png' "$screen" "$step" "$1")
    sleep 0.5 # let the last repaint reach the screen
    import -window root "$last_shot"
    say "  screenshot $(basename "$last_shot")"
}
wait_until() {
    local what=$1
    shift
    for _ in $(seq 1 75); do
        "$@" && return 0
        sleep 0.2
    done
    fail "$what"
}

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
window_origin() {
    local X Y WINDOW SCREEN WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$(visible_window "$1")")"
    echo "$X $Y"
}
click_at() { xdotool mousemove "$1" "$2" click 1; }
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

# A display of the size, with Qt's scale factor, and a fresh home.
start_display() {
    local size=$1
    exec 3> "$work/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp > "$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    wait_until "Xvfb did not start" test -s "$work/display"
    export DISPLAY=":$(head -n1 "$work/display")"
    display_answers() { xdotool getdisplaygeometry > /dev/null 2>&1; }
    wait_until "the display $DISPLAY did not answer" display_answers
    export HOME=$work/home-$screen XDG_CONFIG_HOME=$work/home-$screen/.config
    export XDG_DATA_HOME=$work/home-$screen/data XDG_RUNTIME_DIR=$work/run-$screen
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
}

# Accepts the agreement with its keys and pages through the start pages.
enter_game() {
    "$demo_dir/jigsaws-demo-autosolve" > "$work/player.log" 2>&1 &
    player_pid=$!
    wait_until "the agreement did not open" visible_named "License Agreement"
    read -r ax ay <<< "$(window_origin "License Agreement")"
    click_at $((ax + 15 * scale)) $((ay + 356 * scale)) # I accept
    click_at $((ax + 485 * scale)) $((ay + 419 * scale)) # Next
    wait_until "the agreement stayed open after accepting" not_visible_named "License Agreement"
    wait_until "no start page after the agreement" visible_named Jigsaws
    shot start-page
    for _ in 1 2 3; do
        xdotool key Return # Next, Next, Start
        sleep 0.4
    done
    wait_until "the game did not open after the start pages" visible_named "Quolby Jigsaws"
    read -r mx my <<< "$(window_origin "Quolby Jigsaws")"
    sleep 0.5
}

save_game() {
    xdotool key ctrl+s
    wait_until "the Save window did not open" visible_named Save
    xdotool type --delay 10 "$1"
    xdotool key Return
    wait_until "the Save window did not close" not_visible_named Save
    wait_until "nothing was saved as $1" test -s "$1"
    "$probe" "$1" > "$1.txt" || fail "the player saved a file it cannot read back: $1"
}
group_count() { awk '$1 == "container" { n += $4 } END { print n }' "$1.txt"; }

# Auto Solve, then drops of any piece in sight until the picture is whole.
auto_solve() {
    # Auto Solve sits right of Sort Table on the bar.
    click_at $((mx + 455 * scale)) $((my + 19 * scale))
    sleep 0.3
    local drops=0
    while :; do
        shot before-drop
        read -r px py <<< "$("$screenprobe" piece "$last_shot")" || fail "no piece in sight to drop"
        drag "$px" "$py" $((px + 30 * scale)) $((py + 20 * scale))
        drops=$((drops + 1))
        sleep 1
        xdotool key Escape # the File menu dropped down at the end, and the message
        sleep 0.3
        xdotool key Escape
        shot after-drop
        "$screenprobe" picture "$last_shot" "$demo_dir/art/picture.jpg" > "$work/picture.txt" 2>&1 && break
        [ "$drops" -lt 6 ] || { cat "$work/picture.txt" >&2; fail "six drops with Auto Solve left no whole picture on the screen"; }
    done
    say "  Auto Solve: $drops drop(s); on the screen: $(tr '\n' ' ' < "$work/picture.txt")"
    # Auto Solve off again, or the next game joins itself.
    click_at $((mx + 455 * scale)) $((my + 19 * scale))
    sleep 0.3
}

# A Harder game sorted: everything in sight, and the last sorted row in reach.
sorted_harder_game() {
    xdotool key ctrl+n
    wait_until "Play showed no challenge chooser" visible_named "Select challenge"
    xdotool key Down # Easy to Harder (450)
    xdotool key Return
    wait_until "the challenge chooser stayed open" not_visible_named "Select challenge"
    sleep 1
    xdotool key alt+t
    sleep 0.3
    xdotool key s # &Sort Table
    sleep 1.5
    shot sorted
    "$screenprobe" layout "$last_shot" > "$work/layout.txt" || fail "Sort Table left pieces cut off by the board's edge"
    save_game "$work/sorted-$screen.pcp"
    local pcp=$work/sorted-$screen.pcp.txt
    [ "$(group_count "$work/sorted-$screen.pcp")" = 450 ] || fail "the Harder game is not 450 single pieces"
    # Where the sorted pieces lie on the table (cells of 33 by 50 from their
    # top left corners) and on the screen: the one maps onto the other.
    read -r _ sl st sr sb <<< "$(grep '^content' "$work/layout.txt")"
    read -r tl tt tr tb <<< "$(awk '$1 == "piece" { if (n++ == 0 || $6 < l) l = $6; if (n == 1 || $7 < t) t = $7;
        if (n == 1 || $6 > r) r = $6; if (n == 1 || $7 > b) b = $7 }
        END { print l, t, r + 33, b + 50 }' "$pcp")"
    # Tabs reach past the cells on the screen; the proportions must agree
    # all the same, or a row is out of sight.
    awk -v a=$((sr - sl)) -v b=$((sb - st)) -v c=$((tr - tl)) -v d=$((tb - tt)) \
        'BEGIN { r = (a / b) / (c / d); exit !(r > 0.9 && r < 1.1) }' ||
        fail "the pieces in sight ($sl $st $sr $sb) are not all the sorted pieces ($tl $tt $tr $tb)"
    # The last sorted row, its last piece, and a neighbour of it in the
    # picture: the one on its left, or on its right for the first column.
    read -r col row px py <<< "$(awk '$1 == "piece" && ($7 > y || n++ == 0) { y = $7 }
        $1 == "piece" { c[NR] = $4; r[NR] = $5; x[NR] = $6; yy[NR] = $7 }
        END { best = -1; for (i in c) if (yy[i] == y && x[i] > best) { best = x[i]; k = i }
              print c[k], r[k], x[k], yy[k] }' "$pcp")"
    local side=-1
    [ "$col" -gt 0 ] || side=1
    read -r nx ny <<< "$(awk -v c=$((col + side)) -v r="$row" '$1 == "piece" && $4 == c && $5 == r { print $6, $7 }' "$pcp")"
    # Table to screen: from the two boxes, taking the cells' middles.
    to_screen() {
        awk -v x="$1" -v y="$2" -v sl="$sl" -v st="$st" -v sr="$sr" -v sb="$sb" \
            -v tl="$tl" -v tt="$tt" -v tr="$tr" -v tb="$tb" \
            'BEGIN { printf "%d %d\n", sl + (x - tl) * (sr - sl) / (tr - tl), st + (y - tt) * (sb - st) / (tb - tt) }'
    }
    # Tabs make the mapping a few pixels off: press where the piece's body
    # really is, and put it down as far from the neighbour's body as one cell.
    read -r fx fy <<< "$(to_screen $((px + 16)) $((py + 25)))"
    read -r fx fy <<< "$("$screenprobe" piece "$last_shot" "$fx" "$fy")"
    read -r ex ey <<< "$(to_screen $((px + 16)) $((py + 25)))"
    read -r nx0 ny0 <<< "$(to_screen $((nx + 16)) $((ny + 25)))"
    read -r gx gy <<< "$(to_screen $((nx - side * 33 + 16 + 1)) $((ny + 25 + 1)))"
    read -r nx1 ny1 <<< "$("$screenprobe" piece "$last_shot" "$nx0" "$ny0")"
    drag "$fx" "$fy" $((gx + nx1 - nx0 + fx - ex)) $((gy + ny1 - ny0 + fy - ey))
    sleep 1
    shot joined
    save_game "$work/joined-$screen.pcp"
    [ "$(group_count "$work/joined-$screen.pcp")" = 449 ] ||
        fail "the piece in column $col, row $row of the last sorted row did not join its neighbour"
    say "  Harder, sorted: all 450 pieces in sight; column $col, row $row of the last row dragged and joined"
}

for setup in "laptop 1366x768 1" "fine 2560x1440 2"; do
    read -r screen size scale <<< "$setup"
    # E2E_SCREEN=laptop or fine runs one of them alone.
    [ -n "${E2E_SCREEN:-}" ] && [ "$E2E_SCREEN" != "$screen" ] && continue
    say "The demo on a $size screen at scale $scale"
    start_display "$size"
    if [ "$scale" = 1 ]; then unset QT_SCALE_FACTOR; else export QT_SCALE_FACTOR=$scale; fi
    unset QT_QPA_PLATFORM
    enter_game
    shot first-game
    auto_solve
    sorted_harder_game
    stop_display
done
say "All steps passed; screenshots in $shots"
