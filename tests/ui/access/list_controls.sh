#!/usr/bin/env bash
# Starts vellicor on a private X display (Xvfb with openbox) and a private
# accessibility bus, optionally presses keys (xdotool names, e.g. "ctrl+Tab"
# or "ctrl+Return" for Options), and lists every control's role and name as
# the AT-SPI bus shows them (list_controls.py). Run by hand:
#
#   tests/ui/access/list_controls.sh build-test/bin/vellicor [key ...]
#
# Needs xvfb, openbox, dbus-x11, at-spi2-core, xdotool and python3-pyatspi.
# The display is the first free one from :50 up, or $LIST_CONTROLS_DISPLAY.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:?usage: list_controls.sh PROGRAM [KEY ...]}")
shift

for tool in Xvfb openbox dbus-launch xdotool /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "missing: python3-pyatspi" >&2; exit 2; }

display=${LIST_CONTROLS_DISPLAY:-}
if [[ -z $display ]]; then
  for n in $(seq 50 99); do
    if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=":$n"; break; fi
  done
fi
[[ -n $display ]] || { echo "no free display" >&2; exit 2; }

pids=()
# A runtime folder of its own: the lock and socket of a copy already running
# elsewhere would make this start hand its files over to that copy and end.
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  [[ -n ${DBUS_SESSION_BUS_PID:-} ]] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

export DISPLAY=$display
Xvfb "$display" -screen 0 1400x1000x24 -nolisten tcp &
pids+=($!)
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
eval "$(dbus-launch --sh-syntax)"
/usr/libexec/at-spi-bus-launcher --launch-immediately &
pids+=($!)
openbox &
pids+=($!)
sleep 1

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$program" &
pids+=($!)
window=$(xdotool search --sync --onlyvisible --name '^Vellicor$' | head -n 1)
xdotool windowactivate --sync "$window"
sleep 1
for key in "$@"; do
  xdotool key "$key"
  sleep 1
done
/usr/bin/python3 "$here/list_controls.py" "$(basename "$program")"
