#!/bin/bash
# The meter's first start after scripts/wine-prefix has started the prefix's server, as
# scripts/run-meter and scripts/test-all start it: the prefix readied with no display and with
# the display, the meter started at once, its gauge shown on the display.
#   first-start.sh BIN_DIR HELPER_DIR   (on a copy of the prepared prefix, TAVIK_WINEPREFIX)
here="$(dirname "$(readlink -f "$0")")"
source "$here/../../tests/e2e/lib.sh"
E2E_SHOTS=$(mktemp -d "${TMPDIR:-/tmp}/tavik-shots.XXXXXX")  # none are taken
tavik_at_exit "rm -rf '$E2E_SHOTS'"
e2e_init "$1" "$2" first-start

for readied in "without a display" "on the display"; do
  # A server that is not running yet: the warm-up boots the prefix and starts its desktop.
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  if [ "$readied" = "without a display" ]; then
    env -u DISPLAY "$here/../wine-prefix" </dev/null || e2e_fatal "scripts/wine-prefix $readied"
  else
    "$here/../wine-prefix" </dev/null || e2e_fatal "scripts/wine-prefix $readied"
  fi
  e2e_start_meter
  e2e_check "prefix readied $readied: the gauge appears at once" \
    e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30
  e2e_close_meter "$E2E_PID" || kill "$E2E_PID" 2>/dev/null || true
done
e2e_finish
