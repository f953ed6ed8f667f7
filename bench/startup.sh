#!/usr/bin/env bash
# Start-up, idle and memory figures of Pinvale with many due notes on an X
# display, optionally side by side with a peer program run the same way
# (runs interleaved: Pinvale, peer, Pinvale, peer...).
#
#   bench/startup.sh [-d :N] [-n notes] [-s WxH] [-r runs] [-b build folder]
#                    [-i idle seconds] [-P peer]
#
#   -d  X display (default $DISPLAY). It must already run a window manager,
#       for example: Xvfb :116 -screen 0 1280x1024x24 -nolisten tcp &
#                    DISPLAY=:116 openbox --sm-disable &
#   -n  due notes (default 200), each -s pixels (default 250x160)
#   -r  runs of each program (default 5); medians are printed at the end
#   -b  Pinvale's build folder (default: build); the helpers
#       pinvale_seed_notes and pinvale_mapwait are built there
#   -i  after start-up, wait 10 s, then count wake-ups (voluntary context
#       switches over all threads, from /proc/PID/task/*/status) and CPU time
#       (/proc/PID/stat) over this many seconds with nothing happening
#       (default 0: skip). Start a compositing manager (xcompmgr) on the
#       display beforehand to measure with one.
#   -P  a peer to run the same way, interleaved; may be given more than
#       once. "xpad" is known (install it by hand: apt-get install xpad; its
#       pads get the same sizes and places); "qt-floor" is a bare Qt
#       program that only shows N windows as the notes' windows are shown
#       (pinvale_qt_floor: what any Qt Widgets program pays for them); a
#       path to another build of Pinvale (an older one, say) runs that
#       build as "pinvale@<path>". "pinvale" itself may be named; it
#       always runs first.
#
# Each run starts the program in a fresh home folder, without a session
# bus, holding N notes that
# are due at start (for Pinvale written by its own notes store), with the
# mouse pointer in the lower right corner, away from the notes, and prints:
#   program run first_ms first_note_ms all_ms cpu_ms xserver_cpu_ms wm_cpu_ms rss_kib [ctxsw_per_min idle_cpu_ms_per_min]
# all_ms: until every note window (and Pinvale's panel) is viewable;
# cpu_ms: the program's own CPU time until then; xserver_cpu_ms, wm_cpu_ms:
# CPU time the X server and the window manager spent meanwhile; rss_kib:
# resident memory 10 s after start-up. The program is then ended with
# SIGTERM (Pinvale saves and ends as at logout).
set -euo pipefail

display=${DISPLAY:-}
notes=200
size=250x160
runs=5
build=build
idle=0
peers=()
while getopts "d:n:s:r:b:i:P:" option; do
    case $option in
    d) display=$OPTARG ;;
    n) notes=$OPTARG ;;
    s) size=$OPTARG ;;
    r) runs=$OPTARG ;;
    b) build=$OPTARG ;;
    i) idle=$OPTARG ;;
    P) peers+=("$OPTARG") ;;
    *) sed -n '2,37p' "$0" >&2; exit 2 ;;
    esac
done
[ -n "$display" ] || { echo "startup.sh: no X display (-d :N)" >&2; exit 2; }
# Pinvale itself always runs; naming it among the peers changes nothing.
kept=()
for peer in "${peers[@]}"; do [ "$peer" = pinvale ] || kept+=("$peer"); done
peers=("${kept[@]}")
for peer in "${peers[@]}"; do
    [ "$peer" = xpad ] || [ "$peer" = qt-floor ] || [ -x "$peer" ] ||
        { echo "startup.sh: unknown peer $peer (xpad, qt-floor, or a Pinvale program)" >&2; exit 2; }
done
export DISPLAY=$display
width=${size%x*}
height=${size#*x}

cmake --build "$build" --target pinvale pinvale_seed_notes pinvale_mapwait pinvale_qt_floor >/dev/null
program=$(realpath "$build/pinvale")
floor=$(realpath "$build/pinvale_qt_floor")
seed=$(realpath "$build/pinvale_seed_notes")
mapwait=$(realpath "$build/pinvale_mapwait")

hz=$(getconf CLK_TCK)
# CPU time of a process and all its threads, in milliseconds.
cpu_ms() { awk -v hz="$hz" '{ print int(($14 + $15) * 1000 / hz) }' "/proc/$1/stat" 2>/dev/null || echo 0; }
# Wake-ups of a process: the voluntary context switches of all its threads
# (a thread that sleeps and is woken). The forced ones are the machine's
# load, not the program's doing, and are left out.
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'; }
rss_kib() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }

# The X server and the window manager of this display.
xserver=$(pgrep -f "^(Xvfb|Xorg|X) $display( |\$)" | head -n 1 || true)
wm=
for pid in $(pgrep -x openbox; pgrep -x xfwm4; pgrep -x kwin_x11; pgrep -x mutter; pgrep -x marco) ; do
    if tr '\0' '\n' < "/proc/$pid/environ" 2>/dev/null | grep -qx "DISPLAY=$display"; then wm=$pid; break; fi
done
[ -n "$xserver" ] || echo "startup.sh: the X server of $display was not found; its CPU is not counted" >&2
[ -n "$wm" ] || echo "startup.sh: no window manager found on $display; its CPU is not counted" >&2

top=$(mktemp -d /tmp/pinvale-startup.XXXXXX)
trap 'rm -rf "$top"' EXIT

# A home folder of the peer's own, with the same notes.
prepare_xpad() {
    local home=$1 i
    mkdir -p "$home/config/xpad"
    for ((i = 0; i < notes; i++)); do
        local id
        id=$(printf '%06d' "$i")
        printf 'Note %d\nSomething to remember, number %d.\n' $((i + 1)) $((i + 1)) > "$home/config/xpad/content-$id"
        printf 'width %d\nheight %d\nx %d\ny %d\nfollow_font 1\nfollow_color 1\nsticky 0\nhidden 0\ncontent content-%s\n' \
            "$width" "$height" $(((i * 37) % (1000 - width + 250))) $(((i * 53) % (800 - height + 160))) "$id" \
            > "$home/config/xpad/info-$id"
    done
}

# One run: prints the figures line of the program.
run_one() {
    local name=$1 run=$2 home
    home=$(mktemp -d "$top/run.XXXXXX")
    mkdir -p "$home/data" "$home/config" "$home/runtime"
    chmod 700 "$home/runtime"
    local wanted=$notes exclude=0x0 command
    if [ "$name" = qt-floor ]; then
        command=("$floor" "$notes" "$size")
    elif [ "$name" != xpad ]; then
        "$seed" "$home/data/pinvale" "$notes" "$size"
        wanted=$((notes + 1)) # the panel
        exclude=181x46
        command=("$program")
        [ "$name" = pinvale ] || command=("$(realpath "${name#pinvale@}")")
    else
        prepare_xpad "$home"
        command=(xpad)
    fi
    local xserver_before=0 wm_before=0
    [ -n "$xserver" ] && xserver_before=$(cpu_ms "$xserver")
    [ -n "$wm" ] && wm_before=$(cpu_ms "$wm")
    local result
    # No session bus: like a bare X session, and nothing is started on the
    # side (a bus launched for the display, an accessibility bus) that would
    # outlive the run.
    result=$(env HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
        XDG_RUNTIME_DIR="$home/runtime" DBUS_SESSION_BUS_ADDRESS="unix:path=$home/runtime/no-bus" NO_AT_BRIDGE=1 \
        "$mapwait" -T 120 -n "$wanted" -x "$exclude" -p 1279,1023 \
        -- "${command[@]}" 2>/dev/null) || true
    local pid first first_note all
    read -r pid first first_note all _ <<< "$result"
    local cpu=0 xserver_cpu=0 wm_cpu=0
    if [ "$first" != TIMEOUT ] && [ -d "/proc/$pid" ]; then
        cpu=$(cpu_ms "$pid")
        [ -n "$xserver" ] && xserver_cpu=$(($(cpu_ms "$xserver") - xserver_before))
        [ -n "$wm" ] && wm_cpu=$(($(cpu_ms "$wm") - wm_before))
    fi
    sleep 10
    local rss line
    rss=$(rss_kib "$pid")
    line="$name $run $first $first_note $all $cpu $xserver_cpu $wm_cpu $rss"
    if [ "$idle" -gt 0 ]; then
        local count idle_cpu
        local switches_before cpu_before
        switches_before=$(switches "$pid")
        cpu_before=$(cpu_ms "$pid")
        sleep "$idle"
        count=$(($(switches "$pid") - switches_before))
        idle_cpu=$(($(cpu_ms "$pid") - cpu_before))
        line="$line $((count * 60 / idle)) $((idle_cpu * 60 / idle))"
    fi
    echo "$line"
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 50); do [ -d "/proc/$pid" ] || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
}

echo "# $(date -Is) display $display, $notes notes of $size, $runs runs, load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "# program run first_ms first_note_ms all_ms cpu_ms xserver_cpu_ms wm_cpu_ms rss_kib$([ "$idle" -gt 0 ] && echo ' ctxsw_per_min idle_cpu_ms_per_min')"
results="$top/results"
for ((run = 1; run <= runs; run++)); do
    run_one pinvale "$run" | tee -a "$results"
    for peer in "${peers[@]}"; do
        case $peer in
        xpad | qt-floor) run_one "$peer" "$run" ;;
        *) run_one "pinvale@$peer" "$run" ;;
        esac | tee -a "$results"
    done
done

# Medians of every column, per program.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
echo "# medians"
for name in pinvale "${peers[@]}"; do
    case $name in pinvale | xpad | qt-floor) ;; *) name="pinvale@$name" ;; esac
    line="$name median"
    columns=$(awk -v name="$name" '$1 == name { print NF; exit }' "$results")
    for ((c = 3; c <= ${columns:-2}; c++)); do
        line="$line $(awk -v name="$name" -v c="$c" '$1 == name { print $c }' "$results" | median)"
    done
    echo "$line"
done
