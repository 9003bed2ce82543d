#!/bin/bash
# The desktop build without the mouse and as a screen reader reads it (atspi-walk, AT-SPI on
# an accessibility bus of the test's own): the gauge's name carries the memory in use and
# follows it; with the focus on the gauge the context-menu key and Shift+F10 open its menu at
# the gauge, whose two toggles are check items whether checked or not; the arrows move it by
# 1 pixel, 10 with Shift, not while its place is fixed; in the About box Tab reaches the
# mail link and Enter opens it, and the box closes on Escape while the link has the focus.
#   keyboard.sh BIN_DIR HELPER_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
helpers=$2
e2e_init "$1" keyboard
e2e_a11y_bus
about_title="バージョン情報"

# mailto: goes to the desktop's handler for its scheme: here the recorder, in the test's home.
e2e_link_recorder
mkdir -p "$HOME/.local/share/applications"
printf '[Desktop Entry]\nType=Application\nName=mailer\nExec=%s %%u\nMimeType=x-scheme-handler/mailto;\nNoDisplay=true\n' \
  "$E2E_RECORDER" >"$HOME/.local/share/applications/tavik-test-mailer.desktop"
printf '[Default Applications]\nx-scheme-handler/mailto=tavik-test-mailer.desktop\n' \
  >"$XDG_CONFIG_HOME/mimeapps.list"

# Both toggles off: an unchecked toggle is to be a check item too.
e2e_write_ini IntTim=250 Left=300 Top=200 TopMost=False
e2e_start_meter
gauge=$(e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 20) || e2e_fatal "the gauge appears"
sleep 0.5

e2e_read_gauge_name
name=$E2E_NAME_READ
echo "       the gauge reads: '$name'"
e2e_check "its name is 'tavik 使用中 N%'" test -n "$(e2e_name_figure "$name")"
e2e_check "the figure is the memory in use" e2e_near_load "$(e2e_name_figure "$name")" "$E2E_LOAD"

e2e_hold_some_memory "$helpers"
if [ -n "$E2E_HELD" ]; then
  e2e_check "another program holds $E2E_HOLD MiB" true
  sleep 1
  e2e_read_gauge_name
  echo "       while it is held: '$E2E_NAME_READ'"
  e2e_check "the name changes with the figure" \
    e2e_name_moved "$(e2e_name_figure "$name")" "$(e2e_name_figure "$E2E_NAME_READ")" "$E2E_LOAD"
  e2e_check "and is the memory in use again" \
    e2e_near_load "$(e2e_name_figure "$E2E_NAME_READ")" "$E2E_LOAD"
  kill "$E2E_HOLDER" 2>/dev/null || true
  wait "$E2E_HOLDER" 2>/dev/null || true
else
  echo "       too little memory free to hold some: the change is not looked at"
fi

# The gauge takes the focus on a click, as the window manager gives it.
read -r gl gt gw gh < <(e2e_geometry "$gauge")
xdotool mousemove $((gl + gw / 2)) $((gt + gh / 2)) click 1
e2e_check "a click gives the gauge the focus" e2e_becomes_active "$gauge"
xdotool mousemove 5 5

# The menu by its keys, at the gauge's centre while the pointer is far off (GTK draws the
# menu's frame a few pixels inside its window).
menu_at_gauge() {  # key
  local menu ml mt mw mh bl bt bw bh cx cy
  xdotool key "$1"
  menu=$(e2e_popup "$E2E_PID" 5) || { echo "       no menu"; return 1; }
  read -r ml mt mw mh < <(e2e_geometry "$menu")
  read -r bl bt bw bh < <(e2e_geometry "$gauge")
  cx=$((bl + bw / 2)) cy=$((bt + bh / 2))
  echo "       $1: the menu at ($ml, $mt), the gauge's centre ($cx, $cy)"
  MENU_WALK=$(e2e_walk 2>/dev/null | grep -E 'role=(check-)?menu-item' || true)
  xdotool key Escape
  sleep 0.3
  ! e2e_popup "$E2E_PID" 0 >/dev/null || return 1
  [ "$ml" -ge $((cx - 12)) ] && [ "$ml" -le $((cx + 2)) ] && [ "$mt" -ge $((cy - 12)) ] && [ "$mt" -le $((cy + 2)) ]
}
e2e_check "Shift+F10 opens the menu at the gauge" menu_at_gauge shift+F10
echo "$MENU_WALK" | sed 's/^/       menu: /' | cut -c1-150
toggle() {  # caption: its line of the walk is a check menu item, not checked
  local line
  line=$(grep -F "name=\"$1\"" <<<"$MENU_WALK" | head -n 1)
  [[ "$line" == *role=check-menu-item* ]] && [[ "$line" != *checked* ]] ||
    { echo "       read: $line"; return 1; }
}
e2e_check "常に手前に表示 is an unchecked check item" toggle "常に手前に表示(T)"
e2e_check "位置固定 is an unchecked check item" toggle "位置固定(F)"
plain() { grep -F "name=\"$1\"" <<<"$MENU_WALK" | grep -q 'role=menu-item'; }
e2e_check "設定 stays a plain item" plain "設定(O)"
e2e_check "the context-menu key opens it there too" menu_at_gauge Menu
e2e_check "the gauge keeps the focus after the menu" e2e_becomes_active "$gauge"

e2e_check_arrow_moves
moved=$(e2e_corner)

# 位置固定 from the menu opened by its key: the arrows then leave the gauge, checked or not
# the item stays a check item.
e2e_check "位置固定 (key f) from the menu opened by its key" \
  eval 'xdotool key shift+F10 && e2e_popup "$E2E_PID" 5 >/dev/null && xdotool key f && sleep 0.3 && ! e2e_popup "$E2E_PID" 0 >/dev/null'
stays() {  # key
  xdotool key "$1"
  sleep 0.4
  e2e_equal "$(e2e_corner)" "$moved"
}
checked_toggle() {
  menu_at_gauge Menu >/dev/null
  grep -F 'name="位置固定(F)"' <<<"$MENU_WALK" | grep 'role=check-menu-item' | grep -q checked
}
e2e_check "checked, 位置固定 is a check item that says so" checked_toggle
e2e_check "Right does not move a fixed gauge" stays Right
e2e_check "Shift+Up does not move a fixed gauge" stays shift+Up
e2e_check "位置固定 (key f) again, from the menu opened by its key" \
  eval 'xdotool key Menu && e2e_popup "$E2E_PID" 5 >/dev/null && xdotool key f && sleep 0.3 && ! e2e_popup "$E2E_PID" 0 >/dev/null'

e2e_check "ﾊﾞｰｼﾞｮﾝ情報 (key a) from the menu opened by its key" \
  eval 'xdotool key Menu && e2e_popup "$E2E_PID" 5 >/dev/null && xdotool key a'
box=$(e2e_wait_window "$E2E_PID" "$about_title" 10) || e2e_fatal "the About box appears"
e2e_check "the About box has the focus" e2e_becomes_active "$box"
e2e_walk "$about_title" 2>/dev/null | sed 's/^/       about: /' | cut -c1-160
# The link keeps the focus for the Escape below.
e2e_about_mail_by_keys "$about_title"
# The window switcher reaches the gauge without a task-bar button: openbox lists dialogs
# that have none (and leaves out normal windows without one).
net_state=$(xprop -id "$gauge" _NET_WM_STATE 2>/dev/null | sed 's/.*= //')
type=$(xprop -id "$gauge" _NET_WM_WINDOW_TYPE 2>/dev/null | sed 's/.*= //')
echo "       the gauge's window type: $type; state: $net_state"
e2e_check "the gauge has no task-bar button" grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$net_state"
xdotool key alt+Tab
e2e_check "Alt+Tab brings the focus to the gauge" e2e_becomes_active "$gauge"
e2e_check "where the arrows move it" e2e_moves_by Down 0 1
xdotool key alt+Tab
e2e_check "Alt+Tab again the About box" e2e_becomes_active "$box"
xdotool key Escape
e2e_check "Escape closes the About box" e2e_window_gone "$E2E_PID" "$about_title" 5
e2e_check "the meter goes on" e2e_running "$E2E_PID"

moved=$(e2e_corner)
IFS=, read -r ml mt <<<"$moved"
e2e_check "the meter closes as the desktop closes it" e2e_close_meter "$E2E_PID"
e2e_check "the place moved by the keys is saved (Left)" e2e_equal "$(e2e_ini_value Left)" "$ml"
e2e_check "and Top" e2e_equal "$(e2e_ini_value Top)" "$mt"
e2e_finish
