#!/bin/bash
# The gauge's pop-up menu on the right button: six items and a separator, a check mark at
# 常に手前に表示 by default; items are chosen by their access keys. 常に手前に表示 turns the
# top-most state off and on (and with it the window manager's _NET_WM_STATE_ABOVE), 位置固定
# gets its mark, 設定 opens the settings window, and Escape closes the menu without a choice.
#   menu.sh BIN_DIR HELPER_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init "$1" "$2" menu --desktop

e2e_start_meter
e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30 >/dev/null || e2e_fatal "the gauge appears"
sleep 0.5
state=$(e2e_winstate "$E2E_GAUGE_TITLE")
echo "       at the start: $state"
e2e_check "the gauge starts top-most" e2e_equal "$(e2e_field "$state" topmost)" 1

# Opens the menu, photographs it and reads it, then closes it with Escape. MENU_LAYOUT gets
# "texts=6 separator_after=5 marks=1,0,0,0,0,0" (1: a check mark beside that line).
read_menu() {  # name of the screenshot
  local popup shot layout
  popup=$(e2e_open_menu) || { MENU_LAYOUT="no menu"; return 1; }
  sleep 0.3
  shot=$(e2e_shot "$1")
  layout=$(e2e_menu_layout "$shot" "$popup")
  MENU_GEOMETRY=$(e2e_geometry "$popup")
  MENU_LAYOUT=$(awk '{
      split($3, c, "="); n = split(c[2], v, ",")
      marks = ""
      for (i = 1; i <= n; i++) marks = marks (i > 1 ? "," : "") (v[i] >= 8 ? 1 : (v[i] == 0 ? 0 : "?"))
      print $1, $2, "marks=" marks }' <<<"$layout")
  echo "       menu ($1): $MENU_GEOMETRY, $layout; screenshot $shot"
  xdotool key Escape
  e2e_popup_gone "$E2E_PID" 5
}

read -r left top width height < <(e2e_geometry "$(e2e_gauge)")
read_menu default || true
e2e_check "a right click opens the menu at the pointer" \
  e2e_equal "$(cut -d' ' -f1,2 <<<"$MENU_GEOMETRY")" "$((left + width / 2)) $((top + height / 2))"
e2e_check "the menu has six items, then the separator before the last" \
  e2e_equal "$(cut -d' ' -f1,2 <<<"$MENU_LAYOUT")" "texts=6 separator_after=5"
e2e_check "常に手前に表示 alone carries a check mark" \
  e2e_equal "${MENU_LAYOUT##* }" "marks=1,0,0,0,0,0"
e2e_check "Escape closes the menu" e2e_equal "$(e2e_popup "$E2E_PID" 0 || echo none)" none
e2e_check "Escape changes nothing" \
  e2e_equal "$(e2e_field "$(e2e_winstate "$E2E_GAUGE_TITLE")" topmost)" 1
# Until it first moves while active the gauge is a window the manager leaves alone (Wine
# maps a frameless window override-redirect), and it has no _NET_WM_STATE of its own.
echo "       at first: $(xwininfo -id "$(e2e_gauge)" | grep 'Override Redirect State')"
e2e_check "the window manager takes the gauge over; it stays where it was" e2e_activate
echo "       then: $(xwininfo -id "$(e2e_gauge)" | grep 'Override Redirect State')," \
  "_NET_WM_STATE: $(e2e_net_state)"
e2e_check "the window manager keeps the gauge above others (_NET_WM_STATE_ABOVE)" \
  grep -q _NET_WM_STATE_ABOVE <<<"$(e2e_net_state)"

# Access key, what it does, then the top-most flag, whether _NET_WM_STATE_ABOVE is there,
# and the check marks of the menu afterwards.
choices=(
  "t|常に手前に表示 turns top-most off|0|no|0,0,0,0,0,0"
  "t|常に手前に表示 turns top-most on again|1|yes|1,0,0,0,0,0"
  "f|位置固定 is marked|1|yes|1,1,0,0,0,0"
  "f|位置固定 is unmarked again|1|yes|1,0,0,0,0,0"
)
step=0
for row in "${choices[@]}"; do
  IFS='|' read -r key what topmost above marks <<<"$row"
  step=$((step + 1))
  e2e_check "key $key chooses an item and closes the menu" e2e_choose "$key"
  sleep 0.3
  state=$(e2e_winstate "$E2E_GAUGE_TITLE")
  net=$(e2e_net_state)
  echo "       after $key: $state; _NET_WM_STATE: ${net:-none}"
  e2e_check "$what: top-most $topmost" e2e_equal "$(e2e_field "$state" topmost)" "$topmost"
  if [ "$above" = yes ]; then
    e2e_check "$what: _NET_WM_STATE_ABOVE set" grep -q _NET_WM_STATE_ABOVE <<<"$net"
  else
    e2e_check "$what: _NET_WM_STATE_ABOVE gone" test -z "$(grep _NET_WM_STATE_ABOVE <<<"$net")"
  fi
  read_menu "step$step-$key" || true
  e2e_check "$what: the menu's marks read $marks" e2e_equal "${MENU_LAYOUT##* }" "marks=$marks"
done
options_title="${E2E_PRODUCT_TITLE}の設定"
e2e_check "設定(&O) is chosen by its access key" e2e_choose o
options_shows() { e2e_wait_window "$E2E_PID" "$options_title" 10 >/dev/null; }
e2e_check "設定 opens a window titled $options_title" options_shows
sleep 0.5
echo "       screenshot $(e2e_shot options)"
xdotool key Escape
options_gone() {
  for _ in $(seq 1 30); do
    [ "$(xdotool search --all --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l)" = 1 ] && return 0
    sleep 0.1
  done
  return 1
}
e2e_check "Escape closes it: the gauge is the only window left" options_gone
e2e_check "the settings window changed nothing: still top-most" \
  e2e_equal "$(e2e_field "$(e2e_winstate "$E2E_GAUGE_TITLE")" topmost)" 1
e2e_check "the meter runs on" e2e_running "$E2E_PID"

e2e_check "the meter closes on its close message" e2e_close_meter "$E2E_PID"
e2e_finish
