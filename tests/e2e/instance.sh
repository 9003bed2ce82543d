#!/bin/bash
# A second copy of the meter says that one is running and ends when the notice is dismissed;
# the first goes on.
#   instance.sh BIN_DIR HELPER_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init "$1" "$2" instance

e2e_start_meter
first=$E2E_PID
gauge=$(e2e_wait_window "$first" "$E2E_GAUGE_TITLE" 30) || e2e_fatal "the first meter shows its gauge"

e2e_start_meter
second=$E2E_PID
box=$(e2e_wait_window "$second" "$E2E_PRODUCT_TITLE" 30) ||
  e2e_fatal "the second meter shows a box titled '$E2E_PRODUCT_TITLE'"
e2e_check "the second meter shows a box titled '$E2E_PRODUCT_TITLE'" true
read -r left top width height < <(e2e_geometry "$box")
echo "       message box ${width}x${height} at ($left, $top)"
sleep 0.5
echo "       screenshot $(e2e_shot box)"

texts=$(e2e_wine "$E2E_HELPERS/wintext.exe" "$E2E_PRODUCT_TITLE" </dev/null 2>/dev/null || true)
echo "$texts" | sed 's/^/       control: /'
e2e_check "the box says 既に起動しています。" grep -qx $'Static\t既に起動しています。' <<<"$texts"
e2e_check "the box has an OK button only" \
  e2e_equal "$(grep -c '^Button' <<<"$texts")" 1
e2e_check "the second meter shows no gauge" \
  e2e_equal "$(xdotool search --all --onlyvisible --pid "$second" --name "^${E2E_GAUGE_TITLE}\$" 2>/dev/null | wc -l)" 0
e2e_check "the second meter waits while the box is open" e2e_running "$second"

xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key --clearmodifiers Return
e2e_check "the second meter ends when the box is dismissed" e2e_wait_end "$second" 15
e2e_check "the first meter goes on" e2e_running "$first"
e2e_check "the first meter's gauge is still shown" \
  e2e_equal "$(xdotool search --all --onlyvisible --pid "$first" --name "^${E2E_GAUGE_TITLE}\$" 2>/dev/null | head -n 1)" "$gauge"

e2e_check "the first meter closes on its close message" e2e_close_meter "$first"
e2e_finish
