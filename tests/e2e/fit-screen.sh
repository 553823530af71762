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

. "$(dirname "$0")/session.sh"

# Accepts the agreement with its keys and pages through the start pages.
enter_game() {
    run_player "$demo_dir/jigsaws-demo-autosolve"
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
    # For shot_when: a settled screen with a piece on it, whose place goes to
    # piece.txt.
    piece_in_sight() { settled "$1" && "$screenprobe" piece "$1" > "$work/piece.txt"; }
    while :; do
        shot_when before-drop "no piece in sight to drop" piece_in_sight
        read -r px py < "$work/piece.txt"
        drag "$px" "$py" $((px + 30 * scale)) $((py + 20 * scale))
        drops=$((drops + 1))
        sleep 1
        xdotool key Escape # the File menu dropped down at the end, and the message
        sleep 0.3
        xdotool key Escape
        shot_when after-drop "the board did not settle after a drop" settled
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
    # The player takes the keys in order: the game is saved once it is sorted.
    save_game "$work/sorted-$screen.pcp"
    sorted_in_sight() { settled "$1" && "$screenprobe" layout "$1" > "$work/layout.txt"; }
    shot_when sorted "Sort Table left pieces cut off by the board's edge" sorted_in_sight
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
    # The two share a group. Others may have come along: sorting lays the
    # pieces little more than a cell apart, so a join can take in a true
    # neighbour that the sort happened to lay beside one of them.
    awk -v c="$col" -v n=$((col + side)) -v r="$row" '
        $1 == "piece" && $5 == r && $4 == c { moved = $2 " " $3 }
        $1 == "piece" && $5 == r && $4 == n { neighbour = $2 " " $3 }
        END { exit !(moved != "" && moved == neighbour) }' "$work/joined-$screen.pcp.txt" ||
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
    enter_game
    shot first-game
    auto_solve
    sorted_harder_game
    stop_display
done
say "All steps passed; screenshots in $shots"
