#!/bin/bash
# The options dialog and the About box as a screen reader reads them (atspi-walk, AT-SPI on
# an accessibility bus of the test's own): every text box, list and spin control labelled by
# the caption beside it, the spin controls as spin buttons with their figure, the swatches
# named by their row's caption with their colour, the four colour buttons told apart, the
# captions as labels, and the reading order that of the keyboard.
#   dialogs-a11y.sh BIN_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init "$1" dialogs-a11y
dialog_title="Vantel メモリメーターの設定"
about_title="バージョン情報"

e2e_a11y_bus
e2e_write_ini Color=1193046 PinColor=255 FontSize=12 AtClnMinIntTim=30 0PinPos=5
e2e_start_meter
e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 20 >/dev/null || e2e_fatal "the gauge appears"
sleep 0.5

e2e_check "設定(&O) by its access key" e2e_choose o
options=$(e2e_wait_window "$E2E_PID" "$dialog_title" 10) || e2e_fatal "the options dialog shows"
sleep 0.5
e2e_click_at "$options" 228 217  # 拡張: the right pane too
sleep 0.5
E2E_WALK=$(e2e_walk "$dialog_title")
echo "$E2E_WALK" | sed 's/^/       /'
e2e_check "the walk reads the dialog" test -n "$E2E_WALK"
e2e_check "no text box, list or spin control is nameless" \
  bash -c '! grep -E "role=(text|entry|combo-box|spin-button) name=\(none\)" <<<"$1"' _ "$E2E_WALK"
e2e_check "every drawn caption reads as a label, none as a drawing area" \
  bash -c '! grep -q "role=drawing-area" <<<"$1"' _ "$E2E_WALK"
e2e_check "the panel size's box is labelled by its caption, its unit as description" \
  e2e_read text "ﾊﾟﾈﾙのｻｲｽﾞ：" 'description="ﾋﾟｸｾﾙ"'
e2e_check "and related to the caption" e2e_read text "ﾊﾟﾈﾙのｻｲｽﾞ：" 'labelled-by="ﾊﾟﾈﾙのｻｲｽﾞ："'
e2e_check "the panel name's box by its caption" e2e_read text "ﾊﾟﾈﾙ表示名：" 'labelled-by="ﾊﾟﾈﾙ表示名："'
e2e_check "the update interval's list by its caption, not its value" \
  e2e_read combo-box "更新間隔：" 'labelled-by="更新間隔："'
e2e_check "the cleaning size's list by its caption" e2e_read combo-box "ﾒﾓﾘｸﾘｰﾆﾝｸﾞ量"
e2e_check "the threshold's list by the check box above it" \
  e2e_read combo-box "ﾒﾓﾘ使用率が、次の値を超えたら自動的にｸﾘｰﾆﾝｸﾞする。"
e2e_check "the minutes' spin control is a spin button with its figure, labelled" \
  e2e_read spin-button "自動ｸﾘｰﾆﾝｸﾞの最小実行間隔" 'value=30 '
e2e_check "the needle offset's spin button with its figure" e2e_read spin-button "０針の位置" 'value=5 '
e2e_check "the panel swatch by its row's caption, its colour as value" \
  e2e_read label "ﾊﾟﾈﾙの色：" 'value="#563412"'
e2e_check "the needle swatch likewise" e2e_read label "針の色：" 'value="#FF0000"'
e2e_check "the font size's label with its text" e2e_read label "ﾌｫﾝﾄのｻｲｽﾞ：" 'value="12"'
e2e_check "the captions read as labels" e2e_read label "ﾌｫﾝﾄ名："
buttons=$(grep -F 'role=push-button name="色の設定"' <<<"$E2E_WALK" | sed -n 's/.*description=\("[^"]*"\).*/\1/p')
echo "       the colour buttons' descriptions: $(tr '\n' ' ' <<<"$buttons")"
e2e_check "the four colour buttons are told apart by their descriptions" \
  e2e_equal "$(sort -u <<<"$buttons" | wc -l)" 4
e2e_check "the dialog reads in the keyboard's order, each caption before its control" \
  e2e_read_in_order 'role=label name="ﾊﾟﾈﾙのｻｲｽﾞ："' 'role=text name="ﾊﾟﾈﾙのｻｲｽﾞ："' \
  'name="ｸﾞﾗﾃﾞｰｼｮﾝ"' 'role=text name="ﾊﾟﾈﾙ表示名："' 'description="ﾊﾟﾈﾙの色："' \
  'description="針の色："' 'description="ﾌｫﾝﾄの色："' 'name="ﾌｫﾝﾄの設定"' \
  'role=combo-box name="更新間隔："' 'name="拡張"' 'name="OK"' 'name="ｷｬﾝｾﾙ"' 'name="適用"' \
  'name="ﾒﾓﾘｸﾘｰﾆﾝｸﾞの設定"' 'role=combo-box name="ﾒﾓﾘｸﾘｰﾆﾝｸﾞ量"' \
  'role=spin-button name="自動ｸﾘｰﾆﾝｸﾞの最小実行間隔"' 'role=spin-button name="０針の位置"'
# A click on the minutes' upper arrow: the spin button's figure follows (client pixels at 96
# dpi: 6360, 1800 twips in the dialog, 16 x 17 pixels).
e2e_click_at "$options" 432 124
sleep 0.5
E2E_WALK=$(e2e_walk "$dialog_title")
e2e_check "a step of the spin control is read at once" \
  e2e_read spin-button "自動ｸﾘｰﾆﾝｸﾞの最小実行間隔" 'value=31 '
xdotool key Escape
sleep 0.3

e2e_check "ﾊﾞｰｼﾞｮﾝ情報(&A) by its access key, and it is read" \
  e2e_open_and_read a "$about_title" e2e_walk
e2e_check "the About box reads the version, the links, the memory line, then OK" \
  e2e_read_in_order 'Vantel メモリメーター  Version 1.25' 'name="tavik@vantel.example"' \
  'name="https://vantel.example/tavik/"' 'name="Total : ' 'role=push-button name="OK"'
e2e_check "the meter closes" e2e_close_meter "$E2E_PID"
e2e_finish
