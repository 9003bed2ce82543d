#!/bin/bash
# The meter under other window managers than plain openbox, as the user meets it there:
# a click beside the gauge's circle goes past it, the options dialog opened from the menu
# over the kept-above gauge takes the focus and stands above it with its client area as laid
# out, and the gauge offers no minimise (openbox ignores the Motif hint that says so).
#   wm.sh BIN_DIR openbox-composited|xfwm4|mutter
source "$(dirname "$(readlink -f "$0")")/lib.sh"
wm=$2
E2E_WM=$wm
[ "$wm" = openbox-composited ] && E2E_WM=openbox
e2e_init "$1" "wm-$wm"
if [ "$wm" = openbox-composited ]; then
  xcompmgr </dev/null >/dev/null 2>&1 &
  tavik_at_exit "kill $! 2>/dev/null"
  sleep 0.3
fi

e2e_start_meter
gauge=$(e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 20) || e2e_fatal "the gauge appears"
sleep 0.5
read -r gl gt gw gh < <(e2e_geometry "$gauge")

# The right button beside the circle reaches the desktop below, not the gauge's menu.
xdotool mousemove $((gl + 3)) $((gt + 3)) click 3
sleep 0.3
no_corner_menu() { ! e2e_popup "$E2E_PID" 1 >/dev/null; }
e2e_check "a click in the gauge's clear corner opens no menu" no_corner_menu
xdotool key Escape mousemove 0 $((gt + gh + 40)) click 1
sleep 0.2

e2e_check "設定(&O) from the menu over the gauge" e2e_choose o
options=$(e2e_wait_window "$E2E_PID" "Vantel メモリメーターの設定" 10) || e2e_fatal "the options dialog shows"
sleep 0.5
active() { xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //; s/,.*//'; }
has_focus() {
  local a
  a=$(active)
  [ "$((options))" = "$((a))" ] || { echo "       active: $a, the dialog: $options"; return 1; }
}
e2e_check "the options dialog has the focus" has_focus
# Stacked from the bottom up: the dialog after the gauge.
above_gauge() {
  local w n=0 gi=0 oi=0
  for w in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'); do
    n=$((n + 1))
    [ "$((w))" = "$((gauge))" ] && gi=$n
    [ "$((w))" = "$((options))" ] && oi=$n
  done
  [ "$gi" -gt 0 ] && [ "$oi" -gt "$gi" ]
}
e2e_check "the options dialog stands above the kept-above gauge" above_gauge
client_width() { xwininfo -id "$options" | awk '/Width:/ { print $NF }'; }
# 3995 twips at 96 dpi less the system's fixed frame of 3 pixels a side.
e2e_check "the dialog's client area is 260 pixels wide as laid out" e2e_equal "$(client_width)" 260
# Escape reaches the dialog, which has the keyboard: its ｷｬﾝｾﾙ closes it.
xdotool key Escape
e2e_check "Escape closes the dialog" e2e_window_gone "$E2E_PID" "Vantel メモリメーターの設定" 5

if [ "$E2E_WM" != openbox ]; then
  actions=$(xprop -id "$gauge" _NET_WM_ALLOWED_ACTIONS)
  echo "       $actions"
  no_minimise() { [[ "$actions" == *_NET_WM_ACTION_MOVE* && "$actions" != *_NET_WM_ACTION_MINIMIZE* ]]; }
  e2e_check "the gauge offers no minimise" no_minimise
fi
e2e_check "the meter closes" e2e_close_meter "$E2E_PID"
e2e_finish
