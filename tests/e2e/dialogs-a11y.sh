#!/bin/bash
# The options dialog and the About box as a screen reader reads them (accwalk, through
# oleacc): every text box, list and spin control named by the caption beside it, the
# swatches by their row's caption with their colour as value, the four colour buttons told
# apart, the captions as static text, and the reading order that of the keyboard.
#   dialogs-a11y.sh BIN_DIR HELPER_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init "$1" "$2" dialogs-a11y --desktop
dialog_title="Vantel メモリメーターの設定"
about_title="バージョン情報"

e2e_write_ini Left=30 Top=30 Color=1193046 PinColor=255 FontSize=12 AtClnMinIntTim=30 0PinPos=5
e2e_start_meter
e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30 >/dev/null || e2e_fatal "the gauge appears"
sleep 0.5

walk() { e2e_helper accwalk.exe "$1" 2>/dev/null | tr -d '\r'; }

e2e_open_and_read o "$dialog_title" walk || e2e_fatal "設定 (key o) opens the options dialog, and it is read"
e2e_check "no text box, list or spin control is nameless" \
  bash -c '! grep -E "role=(text|combobox|spinbutton) name=\(none\)" <<<"$1"' _ "$E2E_WALK"
e2e_check "the panel size's box is named by its caption, its unit as description" \
  e2e_read text "ﾊﾟﾈﾙのｻｲｽﾞ：" 'description="ﾋﾟｸｾﾙ"'
e2e_check "the panel name's box by its caption" e2e_read text "ﾊﾟﾈﾙ表示名："
e2e_check "the update interval's list by its caption, not its value" e2e_read combobox "更新間隔："
e2e_check "the cleaning size's list by its caption" e2e_read combobox "ﾒﾓﾘｸﾘｰﾆﾝｸﾞ量"
e2e_check "the threshold's list by the check box above it" \
  e2e_read combobox "ﾒﾓﾘ使用率が、次の値を超えたら自動的にｸﾘｰﾆﾝｸﾞする。"
e2e_check "the minutes' spin control by its caption, with its figure" \
  e2e_read spinbutton "自動ｸﾘｰﾆﾝｸﾞの最小実行間隔" 'value="30"'
e2e_check "the needle offset's spin control with its figure" e2e_read spinbutton "０針の位置" 'value="5"'
e2e_check "the panel swatch by its row's caption, its colour as value" \
  e2e_read statictext "ﾊﾟﾈﾙの色：" 'value="#563412"'
e2e_check "the needle swatch likewise" e2e_read statictext "針の色：" 'value="#FF0000"'
e2e_check "the font size's label with its text" e2e_read statictext "ﾌｫﾝﾄのｻｲｽﾞ：" 'value="12"'
buttons=$(grep -F 'role=pushbutton name="色の設定"' <<<"$E2E_WALK" | sed -n 's/.*description=\("[^"]*"\).*/\1/p')
echo "       the colour buttons' descriptions: $(tr '\n' ' ' <<<"$buttons")"
e2e_check "the four colour buttons are told apart by their descriptions" \
  e2e_equal "$(sort -u <<<"$buttons" | wc -l)" 4
e2e_check "the captions read as static text" e2e_read statictext "ﾌｫﾝﾄ名："

e2e_check "the left pane reads in the keyboard's order, each caption before its control" \
  e2e_read_in_order 'role=statictext name="ﾊﾟﾈﾙのｻｲｽﾞ："' 'role=text name="ﾊﾟﾈﾙのｻｲｽﾞ："' \
  'name="ｸﾞﾗﾃﾞｰｼｮﾝ"' 'role=text name="ﾊﾟﾈﾙ表示名："' 'description="ﾊﾟﾈﾙの色："' \
  'description="針の色："' 'description="ﾌｫﾝﾄの色："' 'name="ﾌｫﾝﾄの設定"' \
  'role=combobox name="更新間隔："' 'name="拡張"' 'name="OK"' 'name="ｷｬﾝｾﾙ"' 'name="適用"'
e2e_check "the right pane reads each frame before what it holds" \
  e2e_read_in_order 'role=grouping name="ﾒﾓﾘｸﾘｰﾆﾝｸﾞの設定"' 'role=combobox name="ﾒﾓﾘｸﾘｰﾆﾝｸﾞ量"' \
  'role=spinbutton name="自動ｸﾘｰﾆﾝｸﾞの最小実行間隔"' 'role=grouping name="ﾒｰﾀｰの設定"' \
  'role=spinbutton name="０針の位置"'
e2e_check "the hidden style boxes come last" e2e_read_in_order 'name="適用"' 'name="太字"'

# 拡張 by the keyboard (nine Tabs from the panel size's box, then Space): the right pane
# shows, and its controls read as shown, with their names.
xdotool key --delay 60 Tab Tab Tab Tab Tab Tab Tab Tab Tab space
sleep 0.5
E2E_WALK=$(walk "$dialog_title")
e2e_check "拡張 shows the right pane to the reader too" \
  e2e_read combobox "ﾒﾓﾘｸﾘｰﾆﾝｸﾞ量" 'state=focusable'
e2e_check "its spin controls read as shown" e2e_read spinbutton "０針の位置" 'state=focusable'
xdotool key Escape
sleep 0.3

e2e_check "ﾊﾞｰｼﾞｮﾝ情報 (key a) opens the About box, and it is read" \
  e2e_open_and_read a "$about_title" walk
e2e_check "the About box reads the version, the links, the memory line, then OK" \
  e2e_read_in_order 'role=statictext name=" Vantel メモリメーター  Version 1.25' \
  'role=statictext name="tavik@vantel.example"' 'role=statictext name="https://vantel.example/tavik/"' \
  'role=statictext name="Total : ' 'role=pushbutton name="OK"'
e2e_check "the meter closes on its close message" e2e_close_meter "$E2E_PID"
e2e_finish
