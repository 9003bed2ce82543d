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

# Whether an object of the role and name (and with what else the line holds) is read.
has() {  # role name [what else]
  local lines
  lines=$(grep -F "role=$1 name=\"$2\"" <<<"$WALK")
  [ -n "$lines" ] || { echo "       no $1 named '$2'"; return 1; }
  [ -z "${3:-}" ] || grep -qF -- "$3" <<<"$lines" || { echo "$lines" | sed 's/^/       /'; return 1; }
}
order() { grep -nF -m1 "$1" <<<"$WALK" | cut -d: -f1; }
sequence() {  # texts in the order they must be read
  local a b
  while [ $# -gt 1 ]; do
    a=$(order "$1") b=$(order "$2")
    [ -n "$a" ] && [ -n "$b" ] && [ "$a" -lt "$b" ] ||
      { echo "       '$1' at ${a:-none}, '$2' at ${b:-none}"; return 1; }
    shift
  done
}

e2e_check "設定(&O) by its access key" e2e_choose o
options=$(e2e_wait_window "$E2E_PID" "$dialog_title" 10) || e2e_fatal "the options dialog shows"
sleep 0.5
e2e_click_at "$options" 228 217  # 拡張: the right pane too
sleep 0.5
WALK=$(e2e_walk "$dialog_title")
echo "$WALK" | sed 's/^/       /'
e2e_check "the walk reads the dialog" test -n "$WALK"
e2e_check "no text box, list or spin control is nameless" \
  bash -c '! grep -E "role=(text|entry|combo-box|spin-button) name=\(none\)" <<<"$1"' _ "$WALK"
e2e_check "no caption is a nameless drawing area" \
  bash -c '! grep -E "role=(drawing-area|label) name=\(none\)" <<<"$1" | grep -v "value=(none)" | grep -q .' _ "$WALK"
e2e_check "the panel size's box is labelled by its caption, its unit as description" \
  has text "ﾊﾟﾈﾙのｻｲｽﾞ：" 'description="ﾋﾟｸｾﾙ"'
e2e_check "and related to the caption" has text "ﾊﾟﾈﾙのｻｲｽﾞ：" 'labelled-by="ﾊﾟﾈﾙのｻｲｽﾞ："'
e2e_check "the panel name's box by its caption" has text "ﾊﾟﾈﾙ表示名：" 'labelled-by="ﾊﾟﾈﾙ表示名："'
e2e_check "the update interval's list by its caption, not its value" \
  has combo-box "更新間隔：" 'labelled-by="更新間隔："'
e2e_check "the cleaning size's list by its caption" has combo-box "ﾒﾓﾘｸﾘｰﾆﾝｸﾞ量"
e2e_check "the threshold's list by the check box above it" \
  has combo-box "ﾒﾓﾘ使用率が、次の値を超えたら自動的にｸﾘｰﾆﾝｸﾞする。"
e2e_check "the minutes' spin control is a spin button with its figure, labelled" \
  has spin-button "自動ｸﾘｰﾆﾝｸﾞの最小実行間隔" 'value=30 '
e2e_check "the needle offset's spin button with its figure" has spin-button "０針の位置" 'value=5 '
e2e_check "the panel swatch by its row's caption, its colour as value" \
  has label "ﾊﾟﾈﾙの色：" 'value="#563412"'
e2e_check "the needle swatch likewise" has label "針の色：" 'value="#FF0000"'
e2e_check "the font size's label with its text" has label "ﾌｫﾝﾄのｻｲｽﾞ：" 'value="12"'
e2e_check "the captions read as labels" has label "ﾌｫﾝﾄ名："
buttons=$(grep -F 'role=push-button name="色の設定"' <<<"$WALK" | sed -n 's/.*description=\("[^"]*"\).*/\1/p')
echo "       the colour buttons' descriptions: $(tr '\n' ' ' <<<"$buttons")"
e2e_check "the four colour buttons are told apart by their descriptions" \
  e2e_equal "$(sort -u <<<"$buttons" | wc -l)" 4
e2e_check "the dialog reads in the keyboard's order, each caption before its control" \
  sequence 'role=label name="ﾊﾟﾈﾙのｻｲｽﾞ："' 'role=text name="ﾊﾟﾈﾙのｻｲｽﾞ："' \
  'name="ｸﾞﾗﾃﾞｰｼｮﾝ"' 'role=text name="ﾊﾟﾈﾙ表示名："' 'description="ﾊﾟﾈﾙの色："' \
  'description="針の色："' 'description="ﾌｫﾝﾄの色："' 'name="ﾌｫﾝﾄの設定"' \
  'role=combo-box name="更新間隔："' 'name="拡張"' 'name="OK"' 'name="ｷｬﾝｾﾙ"' 'name="適用"' \
  'name="ﾒﾓﾘｸﾘｰﾆﾝｸﾞの設定"' 'role=combo-box name="ﾒﾓﾘｸﾘｰﾆﾝｸﾞ量"' \
  'role=spin-button name="自動ｸﾘｰﾆﾝｸﾞの最小実行間隔"' 'role=spin-button name="０針の位置"'
xdotool key Escape
sleep 0.3

e2e_check "ﾊﾞｰｼﾞｮﾝ情報(&A) by its access key" e2e_choose a
e2e_wait_window "$E2E_PID" "$about_title" 10 >/dev/null || e2e_fatal "the About box shows"
sleep 0.5
WALK=$(e2e_walk "$about_title")
echo "$WALK" | sed 's/^/       /'
e2e_check "the About box reads the version, the links, the memory line, then OK" \
  sequence 'Vantel メモリメーター  Version 1.25' 'name="tavik@vantel.example"' \
  'name="https://vantel.example/tavik/"' 'name="Total : ' 'role=push-button name="OK"'
e2e_check "the meter closes" e2e_close_meter "$E2E_PID"
e2e_finish
