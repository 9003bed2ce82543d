#!/bin/bash
# The gauge's pop-up menu with the right button, chosen from by its access keys: at the
# pointer, the top-most item checked, 常に手前に表示 turning the window manager's "above"
# state off and on, the About box opened and closed by Enter, 終了 ending the meter with its
# settings saved.
#   menu.sh BIN_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init "$1" menu

e2e_start_meter
w=$(e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 20) || e2e_fatal "the gauge appears"
sleep 0.5
above() { xprop -id "$(e2e_gauge)" _NET_WM_STATE 2>/dev/null | grep -c _NET_WM_STATE_ABOVE || true; }
e2e_check "the gauge starts kept above (TopMost=True by default)" e2e_equal "$(above)" 1
skip=$(xprop -id "$w" _NET_WM_STATE 2>/dev/null)
e2e_check "it is out of the task bar and the pager" \
  e2e_equal "$(grep -c 'SKIP_TASKBAR.*SKIP_PAGER\|SKIP_PAGER.*SKIP_TASKBAR' <<<"$skip")" 1

menu=$(e2e_open_menu 520 390) || e2e_fatal "the right button opens the menu"
read -r mx my mw mh < <(e2e_geometry "$menu")
shot=$(e2e_shot open)
echo "       menu at $mx,$my ${mw}x$mh; screenshot $shot"
e2e_check "the menu opens at the pointer" e2e_equal "$((mx >= 518 && mx <= 524 && my >= 388 && my <= 394))" 1
marks=$(e2e_menu_marks "$shot" "$menu")
echo "       check-mark column, by sixths of the menu: $marks"
IFS=, read -r -a band <<<"$marks"
e2e_check "常に手前に表示 at the top shows a check mark" e2e_at_least "${band[0]}" 5
e2e_check "the other items show none" e2e_equal "${band[2]},${band[3]},${band[4]},${band[5]}" "0,0,0,0"
xdotool key Escape
e2e_check "Escape closes the menu" e2e_popup_gone "$E2E_PID" 5

e2e_check "常に手前に表示(&T) by its access key" e2e_choose t
sleep 0.3
e2e_check "the gauge is no longer kept above" e2e_equal "$(above)" 0
e2e_check "常に手前に表示(&T) again" e2e_choose t
sleep 0.3
e2e_check "the gauge is kept above again" e2e_equal "$(above)" 1

e2e_check "バージョン情報(&A) by its access key" e2e_choose a
about=$(e2e_wait_window "$E2E_PID" "バージョン情報" 10) || true
e2e_check "the About box shows" test -n "$about"
if [ -n "$about" ]; then
  echo "       screenshot $(e2e_shot about)"
  xdotool key Return
  e2e_check "Enter presses its OK and closes it" e2e_window_gone "$E2E_PID" "バージョン情報" 5
fi

e2e_check "終了(&X) by its access key" e2e_choose x
e2e_check "the meter ends" e2e_wait_end "$E2E_PID" 20
e2e_check "with code 0" e2e_equal "${E2E_STATUS:-}" 0
e2e_check "its settings are saved (TopMost=True)" e2e_equal "$(e2e_ini_value TopMost)" True
e2e_finish
