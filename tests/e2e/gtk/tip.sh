#!/bin/bash
# The hover tip: resting the pointer on the gauge shows a tip beside it, inside the work
# area and above it, tall enough for the memory line and the five programs; it goes when the
# pointer leaves the gauge or a button is pressed on it.
#   tip.sh BIN_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
area=16,20,992,720
e2e_init "$1" tip --work-area "$area"

# The gauge in the bottom right corner of the work area: the tip must turn inwards.
e2e_write_ini Left=13455 Top=9375
e2e_start_meter
gauge=$(e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 20) || e2e_fatal "the gauge appears"
sleep 0.5
read -r gl gt gw gh < <(e2e_geometry "$gauge")
echo "       gauge at $gl,$gt ${gw}x$gh"
xdotool mousemove $((gl + gw / 2)) $((gt + gh / 2))
sleep 0.1
xdotool mousemove $((gl + gw / 2 + 1)) $((gt + gh / 2))
tip=$(e2e_popup "$E2E_PID" 5) || true
e2e_check "resting on the gauge shows the tip" test -n "$tip"
if [ -n "$tip" ]; then
  read -r tl tt tw th < <(e2e_geometry "$tip")
  echo "       tip at $tl,$tt ${tw}x$th; screenshot $(e2e_shot tip)"
  IFS=, read -r al at ar ab <<<"$area"
  e2e_check "the tip lies inside the work area" \
    e2e_equal "$((tl >= al && tt >= at && tl + tw <= ar && tt + th <= ab))" 1
  e2e_check "it does not cover the gauge's centre" \
    e2e_equal "$((gl + gw / 2 < tl || gl + gw / 2 >= tl + tw || gt + gh / 2 < tt || gt + gh / 2 >= tt + th))" 1
  e2e_check "it is tall enough for six lines" e2e_at_least "$th" 60
  shot=$(e2e_shot tip-text)
  e2e_check "it shows dark text on its light face" \
    e2e_at_least "$(e2e_count "$shot" $((tl + 2)) $((tt + 2)) $((tw - 4)) $((th - 4)) 'r < 90 && g < 90 && b < 90')" 100
fi
xdotool mousemove 100 100
e2e_check "leaving the gauge hides the tip" e2e_popup_gone "$E2E_PID" 5

xdotool mousemove $((gl + gw / 2)) $((gt + gh / 2))
sleep 0.1
xdotool mousemove $((gl + gw / 2 + 1)) $((gt + gh / 2))
e2e_check "resting again shows it again" e2e_popup "$E2E_PID" 5 >/dev/null
xdotool mousedown 1
e2e_check "a press on the gauge hides it" e2e_popup_gone "$E2E_PID" 5
xdotool mouseup 1
sleep 0.5
e2e_check "the meter closes" e2e_close_meter "$E2E_PID"
e2e_finish
