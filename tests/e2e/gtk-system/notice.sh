#!/bin/bash
# The native cleaner's notice strip "メモリクリーニング中" on a desktop with a window manager
# (openbox), during a cleaning long enough to look at it.
#   notice.sh BIN_DIR HELPER_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
E2E_HELPERS=$2
e2e_init "$1" notice
sorbela="$E2E_DIR/sorbela"

total=$(e2e_meminfo_mib MemTotal)
can_back=$(( $(e2e_meminfo_mib MemAvailable) + $(e2e_meminfo_mib SwapFree) - total / 20 ))
[ "$can_back" -gt 512 ] || e2e_skip "the system can back only $can_back MiB"

# The notice strip while a large block is filled: centred, 136 x 15 pixels at 96 dpi, out of
# the task bar, painted red while the block is held, gone with the program. The cleaner runs in
# short steps, held still (SIGSTOP) while each look is taken, until the look succeeds: the
# fill is over in a fraction of a second, less than a few looks take. A program stopped inside
# one of GDK's short server grabs holds every other client of the display: each look gives up
# after a moment, the cleaner is let go (and its grab with it), and the next step looks again.
large=$(( can_back / 2 < 2000 ? can_back / 2 : 2000 ))
# The meter's gauge stands in the centre on its first start, kept above, where the strip shows.
e2e_start_meter
e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 20 >/dev/null || e2e_fatal "the gauge appears"
sleep 0.5
strip_visible() {
  notice=$(timeout 2 xdotool search --all --onlyvisible --pid "$cleaner" \
    --name '^メモリクリーニング中$' 2>/dev/null | head -n 1 || true)
  [ -n "$notice" ] &&
    info=$(timeout 2 xwininfo -id "$notice" 2>/dev/null) &&
    state=$(timeout 2 xprop -id "$notice" _NET_WM_STATE 2>/dev/null)
}
shot="$E2E_SHOTS/$E2E_NAME-painting.png"
strip_painted() {  # mostly red once it has painted, beside the gauge's columns at least
  local red
  timeout 2 import -window root "$shot" || return 1
  red=$(e2e_count "$shot" 444 376 136 15 'r >= 240 && g <= 40 && b <= 40 && (x < 465 || x >= 560)')
  [ "$red" -ge $(((136 - 95) * 15 / 2)) ]
}
"$sorbela" -g "$large" </dev/null >/dev/null 2>&1 &
cleaner=$!
E2E_METER_PIDS+=("$cleaner")
notice=
if e2e_hold_when "$cleaner" 1000 strip_visible; then
  kill -CONT "$cleaner"
  geometry=$(e2e_geometry_of_info <<<"$info")
else
  notice=
fi
e2e_check "a cleaning of $large MiB shows its notice 'メモリクリーニング中'" test -n "$notice"
if [ -n "$notice" ]; then
  e2e_check "the notice is centred, 136 x 15 pixels" e2e_equal "$geometry" "444 376 136 15"
  e2e_check "the notice stays out of the task bar" grep -q '_NET_WM_STATE_SKIP_TASKBAR' <<<"$state"
  e2e_check "the notice stays above other windows" grep -q '_NET_WM_STATE_ABOVE' <<<"$state"
  painted=
  if e2e_hold_when "$cleaner" 1000 strip_painted; then
    painted=1
    resident=$(awk '/^VmRSS:/ { print int($2 / 1024) }' "/proc/$cleaner/status")
    kill -CONT "$cleaner"
  fi
  e2e_check "the notice is painted red before the cleaner gives its memory back" test -n "$painted"
  # Red and its yellow text over the whole strip: nothing of the gauge shows through.
  [ -z "$painted" ] ||
    e2e_check "the notice shows whole above the gauge" \
      e2e_at_least "$(e2e_count "$shot" 444 376 136 15 'r >= 240 && b <= 40')" $((136 * 15 * 95 / 100))
  # The fill starts before the notice is made: by the time it has painted, it is under way.
  [ -z "$painted" ] ||
    e2e_check "the cleaner holds its memory while the notice shows ($resident MiB)" \
      e2e_at_least "$resident" 128
fi
e2e_check "the cleaner ends" e2e_wait_end "$cleaner" 60
e2e_check "with exit code 0" e2e_equal "${E2E_STATUS:-}" 0
e2e_check "and its notice with it" \
  test -z "$(xdotool search --all --onlyvisible --name '^メモリクリーニング中$' 2>/dev/null)"

e2e_finish
