#!/bin/bash
# The gauge without the mouse and as a screen reader reads it (accwalk, through oleacc): its
# name carries the memory in use and follows it; reached by the window switcher (Alt+Tab)
# once the window manager has it, without a task-bar button; the context-menu key and
# Shift+F10 open its menu at the gauge, not at the pointer; the arrows move it by 1 pixel,
# 10 with Shift, inside the work area, not while its place is fixed, and the place is saved
# at the close; the About box closes on Escape.
#   keyboard.sh BIN_DIR HELPER_DIR HOLD_MIB
source "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init "$1" "$2" keyboard --desktop
hold=$3
about_title="バージョン情報"

e2e_write_ini IntTim=250 Left=300 Top=200
e2e_start_meter
gauge=$(e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30) || e2e_fatal "the gauge appears"
sleep 0.5

# The gauge as a screen reader reads it: the client object's name.
e2e_read_gauge_name
name=$E2E_NAME_READ
echo "       the gauge reads: '$name'"
e2e_check "its name is 'tavik 使用中 N%'" test -n "$(e2e_name_figure "$name")"
e2e_check "the figure is the memory in use" e2e_near_load "$(e2e_name_figure "$name")" "$E2E_LOAD"

# Another program takes memory: the name follows the figure, and again when it is given back.
e2e_check "another program holds $hold MiB" e2e_hold_memory "$hold" 5
sleep 1
e2e_read_gauge_name
held_name=$E2E_NAME_READ
echo "       while it is held: '$held_name'"
e2e_check "the name changes with the figure" \
  e2e_name_moved "$(e2e_name_figure "$name")" "$(e2e_name_figure "$held_name")" "$E2E_LOAD"
e2e_check "and is the memory in use again" e2e_near_load "$(e2e_name_figure "$held_name")" "$E2E_LOAD"
wait "$E2E_HOLDER" || true
sleep 1
e2e_read_gauge_name
echo "       once it is given back: '$E2E_NAME_READ'"
e2e_check "the name follows the figure back" \
  e2e_name_moved "$(e2e_name_figure "$held_name")" "$(e2e_name_figure "$E2E_NAME_READ")" "$E2E_LOAD"
e2e_check "to the memory in use" e2e_near_load "$(e2e_name_figure "$E2E_NAME_READ")" "$E2E_LOAD"

# Wine maps the frameless gauge override-redirect, out of the manager's hands, until it is
# first activated (a click, its menu); from then on the manager's switcher reaches it.
# 常に手前に表示 off and on again from the menu does the hand-over and changes nothing.
e2e_check "the gauge is handed to the window manager" e2e_activate
net_state=$(e2e_net_state)
gauge=$(e2e_gauge)
type=$(xprop -id "$gauge" _NET_WM_WINDOW_TYPE 2>/dev/null | sed 's/.*= //')
echo "       window type: $type; state: $net_state"
e2e_check "it has no task-bar button" grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$net_state"
# Openbox's switcher leaves out utility windows, and normal ones without a task-bar button.
e2e_check "it is a dialog to the manager, which its switcher lists" \
  e2e_equal "$type" _NET_WM_WINDOW_TYPE_DIALOG
e2e_check "it is not kept out of switchers" eval '! grep -q SKIP_SWITCHER <<<"$net_state"'


# The window switcher: from the About box to the gauge.
e2e_check "ﾊﾞｰｼﾞｮﾝ情報 (key a) from the menu" e2e_choose a
box=$(e2e_wait_window "$E2E_PID" "$about_title" 10) || e2e_fatal "the About box appears"
e2e_check "the About box has the focus" e2e_becomes_active "$box"
xdotool mousemove 5 5 key alt+Tab
e2e_check "Alt+Tab brings the focus to the gauge" e2e_becomes_active "$gauge"
echo "       screenshot $(e2e_shot switched)"

state() { e2e_winstate "$E2E_GAUGE_TITLE"; }
area=$(e2e_field "$(state)" workarea)
IFS=, read -r al at ar ab <<<"$area"
echo "       the gauge at $(e2e_corner), the work area $area"

# The menu by its keys, at the gauge's centre while the pointer is far off.
menu_at_gauge() {  # key
  local menu ml mt mw mh wl wt wr wb
  xdotool key "$1"
  menu=$(e2e_popup "$E2E_PID" 5) || { echo "       no menu"; return 1; }
  read -r ml mt mw mh < <(e2e_geometry "$menu")
  IFS=, read -r wl wt wr wb <<<"$(e2e_field "$(state)" window)"
  echo "       $1: the menu at ($ml, $mt), the gauge $wl,$wt-$wr,$wb"
  xdotool key Escape
  e2e_popup_gone "$E2E_PID" 5 || return 1
  [ "$ml" -ge $((wl + (wr - wl) / 2 - 2)) ] && [ "$ml" -le $((wl + (wr - wl) / 2 + 2)) ] &&
    [ "$mt" -ge $((wt + (wb - wt) / 2 - 2)) ] && [ "$mt" -le $((wt + (wb - wt) / 2 + 2)) ]
}
e2e_check "Shift+F10 opens the menu at the gauge" menu_at_gauge shift+F10
e2e_check "the context-menu key opens it there too" menu_at_gauge Menu
e2e_check "the gauge keeps the focus after the menu" e2e_becomes_active "$gauge"

# The arrows: a pixel, ten with Shift; a table of key, expected move.
e2e_check_arrow_moves

# Held at the work area's edge as a drop is.
xdotool key shift+Right shift+Right
for _ in $(seq 1 60); do
  xdotool key shift+Left
done
sleep 0.5
e2e_check "Shift+Left stops at the work area's left edge" e2e_equal "$(e2e_corner | cut -d, -f1)" "$al"
xdotool key shift+Right Right Right
sleep 0.5
moved=$(e2e_corner)
echo "       left at $moved"

# 位置固定 holds the place against the keys as against the drag.
e2e_check "位置固定 (key f) is chosen from the menu opened by its key" \
  eval 'xdotool key shift+F10 && e2e_popup "$E2E_PID" 5 >/dev/null && xdotool key f && e2e_popup_gone "$E2E_PID" 5'
stays() {  # key
  xdotool key "$1"
  sleep 0.4
  e2e_equal "$(e2e_corner)" "$moved"
}
e2e_check "Right does not move a fixed gauge" stays Right
e2e_check "Shift+Down does not move a fixed gauge" stays shift+Down
e2e_check "the menu still opens by its key" \
  eval 'xdotool key Menu && e2e_popup "$E2E_PID" 5 >/dev/null && xdotool key f && e2e_popup_gone "$E2E_PID" 5'
e2e_check "unfixed, Down moves it again" e2e_moves_by Down 0 1
moved=$(e2e_corner)

# Back to the About box by the switcher, and the box closes on Escape.
xdotool key alt+Tab
e2e_check "Alt+Tab again the About box" e2e_becomes_active "$box"
e2e_walk "$about_title" | sed 's/^/       about: /'
xdotool key Escape
e2e_check "Escape closes the About box" e2e_gone "$about_title"
e2e_check "the meter goes on" e2e_running "$E2E_PID"

IFS=, read -r ml mt <<<"$moved"
e2e_check "the meter closes on its close message" e2e_close_meter "$E2E_PID"
e2e_check "the place moved by the keys is saved (Left)" e2e_equal "$(e2e_ini_value Left)" "$ml"
e2e_check "and Top" e2e_equal "$(e2e_ini_value Top)" "$mt"
e2e_finish
