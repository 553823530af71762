#!/bin/bash
# Our player beside Palapeli at thousands of pieces of a large photograph,
# measured with the peers harness's own tools and methods (../shared/peers:
# xframes for launch -> playable, /proc for memory, xdraglat for the drag),
# one interleaved run. The harness itself measures the 450- and 30-piece
# classes of a 1920x1200 picture; this adds the large classes.
#
# Usage: bench/peers/measure-scale.sh BUILD_DIR [-r REPS] [-n "2000 10000"] [-p PHOTO]
#   BUILD_DIR  a Release build of ours (its src/app/jigsaws-player)
#   -r REPS    repetitions of the interleaved set (default 3)
#   -n LIST    piece counts (default 2000)
#   -p PHOTO   the photograph (default: Palapeli's citrus-fruits.jpg enlarged
#              to 6000 x 4000, made once in $PEERS_OUT)
# Needs the harness built (PEERS_DIR/build.sh). Palapeli's puzzle of each count
# is sliced by Palapeli itself, once, as the harness's prepare.sh does.
# Output: $PEERS_OUT/runs/scale-<time>/results.tsv and a summary of medians.
set -uo pipefail
PEERS_DIR=${PEERS_DIR:-$(cd "$(dirname "$0")/../../../shared/peers" 2>/dev/null && pwd)}
[ -f "$PEERS_DIR/lib.sh" ] || PEERS_DIR=/work/shared/peers
. "$PEERS_DIR/lib.sh"
BUILD=$(cd "${1:?usage: $0 BUILD_DIR [-r REPS] [-n LIST] [-p PHOTO]}" && pwd); shift
REPS=3 SIZES=2000 PHOTO=
while getopts "r:n:p:" o; do
	case $o in r) REPS=$OPTARG ;; n) SIZES=$OPTARG ;; p) PHOTO=$OPTARG ;; *) exit 2 ;; esac
done
B=$PEERS_BIN
for f in xframes xdraglat; do [ -x "$B/$f" ] || { echo "run $PEERS_DIR/build.sh first" >&2; exit 1; }; done
OURS=$BUILD/src/app/jigsaws-player
[ -x "$OURS" ] || { echo "no $OURS" >&2; exit 1; }
if [ -z "$PHOTO" ]; then
	PHOTO=$PEERS_OUT/photo-6000x4000.jpg
	[ -f "$PHOTO" ] || convert /usr/share/palapeli/collection/citrus-fruits.jpg -resize '6000x4000^' \
		-gravity center -extent 6000x4000 -strip -sampling-factor 2x2 -quality 90 "$PHOTO"
fi
RUN=$PEERS_OUT/runs/scale-$(date +%Y%m%d-%H%M%S)
mkdir -p "$RUN" "$PEERS_OUT/palapeli-scale"
APP_PID=
cleanup() { [ -n "$APP_PID" ] && kill_pid "$APP_PID"; stop_xvfb; }
trap cleanup EXIT
trap 'exit 130' INT TERM
start_xvfb

# Palapeli slices a collection entry of the photo at start-up and writes the
# .puzzle archive; the time to that archive is its "JPEG -> new puzzle".
palapeli_puzzle() { # n
	local n=$1 out=$PEERS_OUT/palapeli-scale/scale$1.puzzle H C pid t0 t1 s1 s2
	[ -s "$out" ] && return 0
	H=$PEERS_OUT/palapeli-scale/prep-home-$n
	new_home "$H"
	C=$H/.local/share/palapeli/collection
	mkdir -p "$C"
	cp "$PHOTO" "$C/scale.jpg"
	printf '[Desktop Entry]\nName=Scale %s\nIcon=scale.jpg\nType=X-Palapeli-Puzzle\n\n[Job]\nImage=scale.jpg\nSlicer=palapeli_goldbergslicer\nSlicerMode=preset\n020_PieceCount=%s\n025_QuickPreset=Ordinary\n\n[Collection]\nModifyProtection=true\n' \
		"$n" "$n" >"$C/scale$n.desktop"
	printf '[Palapeli Collection]\ndummy=\n\n[Palapeli Collection][scale%s]\nLocation=palapeli:///collection/scale%s.puzzle\n' "$n" "$n" \
		>"$H/.config/palapeli-collectionrc"
	t0=$(now_ms)
	env $(home_env "$H") timeout 900 /usr/games/palapeli -qwindowgeometry 1920x1080+0+0 >"$H/stderr.log" 2>&1 &
	pid=$!
	while kill -0 "$pid" 2>/dev/null; do
		if [ -s "$C/scale$n.puzzle" ]; then
			s1=$(stat -c %s "$C/scale$n.puzzle"); sleep 0.2; s2=$(stat -c %s "$C/scale$n.puzzle")
			[ "$s1" = "$s2" ] && break
		fi
		sleep 0.2
	done
	t1=$(now_ms)
	kill_pid "$pid"; wait "$pid" 2>/dev/null
	[ -s "$C/scale$n.puzzle" ] || { log "palapeli wrote no puzzle of $n pieces"; return 1; }
	cp "$C/scale$n.puzzle" "$out"
	echo "palapeli scale$n.puzzle pieces=$(tar tzf "$out" | grep -c '\.png$') create_ms=$((t1 - t0))" |
		tee "$PEERS_OUT/palapeli-scale/scale$n.info" >&2
}

echo -e "scen\tn\trep\tpieces\tloadavg\tplayable\trss_settle_kb\thwm_end_kb\tdrag_lat_med\tdrag_lat_p90\tdrag_missed\tdrag_moved_px" >"$RUN/results.tsv"
trial() { # scen n rep
	local scen=$1 n=$2 id=$1-$2-r$3 H=$RUN/home-$1-$2-r$3 cmd=() pieces F
	new_home "$H"
	case $scen in
	palapeli)
		printf '[Notification Messages]\nautosave-introduction=false\nlargepuzzle-introduction=false\n\n[PuzzlePreview]\nPuzzlePreviewVisible=false\n' \
			>"$H/.config/palapelirc"
		cmd=(env $(home_env "$H") /usr/games/palapeli -qwindowgeometry 1920x1080+0+0 "$PEERS_OUT/palapeli-scale/scale$n.puzzle")
		pieces=$(tar tzf "$PEERS_OUT/palapeli-scale/scale$n.puzzle" | grep -c '\.png$') ;;
	ours)
		cmd=(env $(home_env "$H") "$OURS" -qwindowgeometry 1920x1080+0+0 --pieces "$n" "$PHOTO")
		pieces=$n ;;
	esac
	local la; la=$(cut -d' ' -f1 /proc/loadavg)
	timeout 400 "$B/xframes" -o "$RUN/$id.frames" -P "$RUN/$id.pid" -t 380 -s 3000 \
		-f "$RUN/$id.final.ppm" -- "${cmd[@]}" >"$RUN/$id.stdout" 2>"$RUN/$id.stderr"
	APP_PID=$(cat "$RUN/$id.pid" 2>/dev/null)
	F=$RUN/$id.frames
	local playable rss=NA hwm=NA med=NA p90=NA miss=NA moved=NA
	playable=$(field last_damage "$F")
	if [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; then
		rss=$(mem_kb "$APP_PID" VmRSS)
		timeout 90 "$B/xdraglat" -A -M drag -n 40 -d 6 -g 40 -q 40 -o "$RUN/$id.drag" >/dev/null 2>&1
		med=$(field lat_med "$RUN/$id.drag"); p90=$(field lat_p90 "$RUN/$id.drag")
		miss=$(field missed "$RUN/$id.drag"); moved=$(field moved_px "$RUN/$id.drag")
		hwm=$(mem_kb "$APP_PID" VmHWM)
	fi
	[ -n "$APP_PID" ] && kill_pid "$APP_PID"
	APP_PID=
	[ -f "$RUN/$id.final.ppm" ] && convert "$RUN/$id.final.ppm" "$RUN/$id.final.png" 2>/dev/null && rm -f "$RUN/$id.final.ppm"
	rm -rf "$H"
	echo -e "$scen\t$n\t$3\t$pieces\t$la\t$playable\t$rss\t$hwm\t$med\t$p90\t$miss\t$moved" >>"$RUN/results.tsv"
	log "$id pieces=$pieces playable=${playable}ms rss=${rss}kB hwm=${hwm}kB drag_med=${med}ms p90=${p90}ms missed=$miss moved=$moved"
}

SCENS=()
for n in $SIZES; do
	if palapeli_puzzle "$n"; then SCENS+=("palapeli:$n"); fi
	SCENS+=("ours:$n")
done
for rep in $(seq 1 "$REPS"); do
	for s in "${SCENS[@]}"; do trial "${s%%:*}" "${s##*:}" "$rep"; done
done
# Medians per player and count.
awk -F'\t' 'NR>1 {k=$1" "$2; n[k]++; p[k,n[k]]=$6; h[k,n[k]]=$8; m[k,n[k]]=$9; q[k,n[k]]=$10; c[k]=$4}
	function med(a,k,  i,j,t,v,cnt) { cnt=n[k]; for(i=1;i<=cnt;i++) v[i]=a[k,i];
		for(i=1;i<=cnt;i++) for(j=i+1;j<=cnt;j++) if (v[j]+0<v[i]+0) {t=v[i];v[i]=v[j];v[j]=t}
		return v[int((cnt+1)/2)] }
	END { printf "%-16s %7s %12s %12s %10s %10s\n", "player count", "pieces", "playable_ms", "peak_MB", "drag_med", "drag_p90";
		for (k in n) printf "%-16s %7s %12s %12.1f %10s %10s\n", k, c[k], med(p,k), med(h,k)/1000, med(m,k), med(q,k) }' \
	"$RUN/results.tsv" | tee "$RUN/summary.txt"
