#!/bin/bash
# Two monitors of different sizes side by side: 1024 x 768 at (0, 0) and 1280 x 1024 at
# (1024, 0), so that the box around them has a gap below the smaller one. A gauge saved in
# that gap starts on the nearest monitor; one saved low on the larger monitor, beyond the
# primary's height, stays there. Debian's Xvfb takes no second monitor (xrandr --setmonitor
# keeps one), so the display is Xephyr with Xinerama on a large Xvfb, and Wine is told to
# read the monitors from Xinerama (UseXRandR=N). Exits 77 (skipped) where that cannot be had.
#   monitors.sh BIN_DIR HELPER_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"

skip() { echo "  SKIP $*"; exit 77; }
command -v Xephyr >/dev/null || skip "Xephyr is not installed (xserver-xephyr)"

# The outer display, then the two-monitor one inside it.
xvfb_start_big() {
  local fdfile n
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 2400x1100x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
  OUTER_PID=$!
  tavik_at_exit "kill $OUTER_PID 2>/dev/null; wait $OUTER_PID 2>/dev/null"
  for _ in $(seq 1 100); do n=$(tr -dc 0-9 <"$fdfile"); [ -n "$n" ] && break; sleep 0.1; done
  rm -f "$fdfile"
  [ -n "$n" ] || return 1
  fdfile=$(mktemp)
  DISPLAY=":$n" Xephyr -displayfd 3 +xinerama -screen 1024x768+0+0 -screen 1280x1024+1024+0 \
    -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
  INNER_PID=$!
  tavik_at_exit "kill $INNER_PID 2>/dev/null; wait $INNER_PID 2>/dev/null"
  n=
  for _ in $(seq 1 100); do n=$(tr -dc 0-9 <"$fdfile"); [ -n "$n" ] && break; sleep 0.1; done
  rm -f "$fdfile"
  [ -n "$n" ] || return 1
  export DISPLAY=":$n"
  for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
xvfb_start_big || skip "no Xephyr display with two monitors starts here"
heads=$(xdpyinfo -ext XINERAMA 2>/dev/null | grep -c 'head #' || true)
[ "$heads" = 2 ] || skip "the display shows $heads Xinerama heads, not 2"

e2e_init "$1" "$2" monitors
wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /d N /f >/dev/null 2>&1 </dev/null
# The desktop process reads the monitors when it starts: a new server, a new desktop.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true

# Saved place, where the gauge is to start, why.
rows=(
  "300 900|300 673|in the gap below the smaller monitor: moved onto it"
  "1500 900|1500 900|low on the larger monitor: it stays"
  "200 100|200 100|on the smaller monitor: it stays"
)
for row in "${rows[@]}"; do
  IFS='|' read -r saved expected what <<<"$row"
  read -r left top <<<"$saved"
  e2e_write_ini "Left=$left" "Top=$top"
  e2e_start_meter
  if ! e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30 >/dev/null; then
    e2e_check "$what: the gauge appears" false
    continue
  fi
  sleep 0.5
  place=$(e2e_settled_place)
  echo "       saved at ($saved), starts at ($place)"
  e2e_check "$what" e2e_equal "$place" "$expected"
  e2e_check "the meter closes" e2e_close_meter "$E2E_PID"
done
e2e_finish
