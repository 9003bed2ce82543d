#!/bin/bash
# 終了 (key x) ends the meter and saves all 23 keys: the place it was dragged to and the two
# toggles of the menu (TopMost=False, FormFix=True). The next start takes them up again.
#   quit.sh BIN_DIR HELPER_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init "$1" "$2" quit --desktop

keys_in_order="TopMost FormFix Size Top Left Color PinColor FontName FontSize FontColor
  FontColor1 FontBold FontItalic FontStrikethru FontUnderLine Grad PanelName IntTim MemClnSZ
  AtClnMem AtClnMemUse AtClnMinIntTim 0PinPos"
keys_in_order=$(tr -s ' \n' ' ' <<<"$keys_in_order" | sed 's/^ //; s/ $//')

e2e_start_meter
e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30 >/dev/null || e2e_fatal "the gauge appears"
sleep 0.5
e2e_drag 512 384 -312 -234
echo "       dragged to ($E2E_DROPPED)"
e2e_check "the gauge is dragged to (153, 103)" e2e_equal "$E2E_DROPPED" "153 103"
e2e_check "常に手前に表示(&T) is chosen by its access key" e2e_choose t
e2e_check "位置固定(&F) is chosen by its access key" e2e_choose f
e2e_check "the meter writes nothing while it runs" test ! -e "$E2E_DIR/tavik.ini"

e2e_check "終了(&X) is chosen by its access key" e2e_choose x
e2e_check "the meter ends" e2e_wait_end "$E2E_PID" 20
e2e_check "its exit code is 0" e2e_equal "${E2E_STATUS:-}" 0
e2e_check "the gauge is gone" \
  e2e_equal "$(xdotool search --all --onlyvisible --name "^${E2E_GAUGE_TITLE}\$" 2>/dev/null | wc -l)" 0
[ -s "$E2E_DIR/tavik.ini" ] || e2e_fatal "終了 writes tavik.ini"
echo "       tavik.ini:"
e2e_ini_text | sed 's/^/         /'
e2e_check "the 23 keys stand in their order" \
  e2e_equal "$(e2e_ini_text | grep -v '^\[' | cut -d= -f1 | tr '\n' ' ' | sed 's/ $//')" "$keys_in_order"
# Key, then the value expected after the session.
saved=(
  "TopMost|False"
  "FormFix|True"
  "Left|153"
  "Top|103"
  "Size|95"
  "IntTim|1000"
  "FontName|ＭＳ ゴシック"
)
for row in "${saved[@]}"; do
  e2e_check "${row%%|*}=${row#*|}" e2e_equal "$(e2e_ini_value "${row%%|*}")" "${row#*|}"
done

e2e_start_meter
e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30 >/dev/null || e2e_fatal "the gauge appears again"
sleep 0.5
state=$(e2e_winstate "$E2E_GAUGE_TITLE")
echo "       the next start: $state"
e2e_check "the next start stands where the last one ended" e2e_equal "$(e2e_place)" "153 103"
e2e_check "the next start is not top-most" e2e_equal "$(e2e_field "$state" topmost)" 0
e2e_drag 200 150 200 200
e2e_check "the next start keeps its position fixed" e2e_equal "$E2E_DROPPED" "153 103"
e2e_check "終了(&X) ends it again" e2e_choose x
e2e_check "the meter ends again" e2e_wait_end "$E2E_PID" 20
e2e_check "TopMost is still False" e2e_equal "$(e2e_ini_value TopMost)" False
e2e_finish
