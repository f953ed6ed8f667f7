#!/usr/bin/env bash
# Takes the pictures the README shows: Pinvale in a virtual X server (Xvfb)
# under a plain window manager (openbox), with sample notes, in a home
# folder of its own. Writes docs/screenshots/{desktop,note-dialog,
# notes-editor,options}.png.
#
#   scripts/screenshots.sh [BUILD_DIR] [SCALE]
#
# PINVALE_WITH_SCREENSHOTS=1 scripts/install-deps.sh installs what it needs.
# BUILD_DIR holds the built program (build-dev by default); SCALE is Qt's
# scale factor (1 by default; 2 shows the program as on a 200 % screen, its
# pictures then go to docs/screenshots/scale2/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-dev}" && pwd)
scale=${2:-1}
program="$build/pinvale"
out="$root/docs/screenshots"
[ "$scale" = 1 ] || out="$out/scale$scale"
for tool in Xvfb openbox import xdotool; do
  command -v "$tool" >/dev/null || { echo "screenshots.sh needs $tool (xvfb, openbox, imagemagick, xdotool)" >&2; exit 1; }
done
[ -x "$program" ] || { echo "no program at $program: build it first" >&2; exit 1; }
mkdir -p "$out"

home=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT

# A free display of our own.
display=
for n in 61 62 63 64 65 66 67 68 69; do
  [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -nolisten tcp -screen 0 1280x800x24 >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; pids+=("$pid"); break; fi
done
[ -n "$display" ] || { echo "no free display from :61 to :69" >&2; exit 1; }

export DISPLAY=$display HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share
export XDG_RUNTIME_DIR=$home/run QT_SCALE_FACTOR=$scale LANG=C.UTF-8
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# A desktop colour the notes stand out on.
xsetroot -solid '#3a6ea5' 2>/dev/null || true
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
sleep 1

# Sample notes, written to the notes file before the program starts; the
# shortcuts open the dialogs later (Ctrl+F10 a new note, Shift+F11 the
# Notes Editor, Ctrl+F11 Options).
mkdir -p "$XDG_DATA_HOME/pinvale"
printf '[HOTKEYS]\nUse global shortcuts=1\n[General]\nUse AutoRun=0\n' > "$XDG_DATA_HOME/pinvale/notes.cfg"
"$program" --new $'Dentist\nCall to move Tuesday\'s appointment\nbefore noon' --color Blue >/dev/null
"$program" --new $'Groceries\nmilk, bread, apples\ncoffee beans' --color Yellow >/dev/null
"$program" --new $'Team meeting\nRoom 4, slides ready' --color Green --daily 09:30 >/dev/null
"$program" --new $'Rent\nTransfer before the 1st!' --vip >/dev/null
"$program" --new $'Water the plants' --daily 18:00 --color Sky-blue >/dev/null

"$program" >/dev/null 2>&1 &
pids+=($!)
xdotool search --sync --onlyvisible --name '^Pinvale' >/dev/null
sleep 2

shoot() { import -window root "$out/$1.png"; echo "wrote $out/$1.png"; }
shoot desktop
xdotool key ctrl+F10; sleep 1.5; shoot note-dialog; xdotool key Escape; sleep 0.5
xdotool key shift+F11; sleep 1.5; shoot notes-editor; xdotool key Escape; sleep 0.5
xdotool key ctrl+F11; sleep 1.5; shoot options; xdotool key Escape; sleep 0.5
"$program" --quit >/dev/null 2>&1 || true
