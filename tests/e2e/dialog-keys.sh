#!/bin/bash
# The options dialog at the keyboard, as every dialog of the system is used: Tab to ｷｬﾝｾﾙ and
# Enter cancels; Tab to 色の設定 and Enter opens the colour picker, Escape closes it; Enter
# in a text box is OK's. Tab goes round only what can be seen (never the four hidden style
# check boxes, nor the right pane while the dialog is narrow), the default frame following
# the focus among the push buttons; Space and the arrow keys change nothing unseen.
#   dialog-keys.sh BIN_DIR HELPER_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init "$1" "$2" dialog-keys --desktop
dialog_title="Vantel メモリメーターの設定"

# A threshold in the middle of its list: a Down that reached the hidden list would show.
e2e_write_ini Left=30 Top=30 AtClnMemUse=80
e2e_start_meter
e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30 >/dev/null || e2e_fatal "the gauge appears"
sleep 0.5

dialog_shown() { e2e_shown "$1"; }
wait_gone() { e2e_gone "$1"; }
focus() { e2e_focus "$dialog_title"; }
focus_text() { sed -n 's/.* text=//p' <<<"$1"; }
tab_to() { e2e_tab_to "$dialog_title" "$1"; }
# After a dialog has closed, the menu's access keys still reach the menu.
open_options() {
  e2e_choose o || return 1
  e2e_wait_window "$E2E_PID" "$dialog_title" 10 >/dev/null
}

# --- 1. Tab to ｷｬﾝｾﾙ, Enter: the dialog closes and applies nothing --------------------------
e2e_check "設定(&O) is chosen by its access key" e2e_choose o
e2e_wait_window "$E2E_PID" "$dialog_title" 10 >/dev/null || e2e_fatal "the dialog appears"
sleep 0.5
first=$(focus)
echo "       focus at the start: $first"
e2e_check "the size box has the focus at the start" grep -q '^class=Edit .* text=95$' <<<"$first"
e2e_check "Tab reaches the panel name" tab_to Vantel
xdotool type --delay 40 Keys
sleep 0.2
e2e_check "Tab reaches ｷｬﾝｾﾙ" tab_to ｷｬﾝｾﾙ
e2e_check "ｷｬﾝｾﾙ shows the default frame now" grep -q ' kind=default ' <<<"$(focus)"
echo "       screenshot $(e2e_shot 1-cancel-focused)"
xdotool key Return
e2e_check "Enter on ｷｬﾝｾﾙ closes the dialog" wait_gone "$dialog_title"

# --- 2. Tab to 色の設定, Enter: the colour picker; Escape closes it -----------------------
e2e_check "the dialog opens again" open_options
sleep 0.5
e2e_check "the edit of the panel name was dropped (Tab finds Vantel there)" tab_to Vantel
e2e_check "Tab reaches 色の設定" tab_to 色の設定
xdotool key Return
picker=$(e2e_wait_window "$E2E_PID" "色" 10) || true
e2e_check "Enter on 色の設定 opens the colour picker (色)" test -n "$picker"
echo "       screenshot $(e2e_shot 2-colour-picker)"
xdotool key Escape
e2e_check "Escape closes the picker" wait_gone "色"
e2e_check "and the dialog stays" dialog_shown "$dialog_title"

# --- 3. One round of Tab: only what can be seen; Space and Down change nothing unseen ------
state=$(e2e_winstate "$dialog_title")
client=$(e2e_field "$state" client)
cw=${client%x*} ch=${client#*x}
stops=() places=() bad=()
for _ in $(seq 1 30); do
  xdotool key Tab
  sleep 0.15
  now=$(focus)
  IFS=, read -r fl ft fr fb <<<"$(sed -n 's/.* rect=\([-0-9,]*\) .*/\1/p' <<<"$now")"
  text=$(focus_text "$now")
  if ! grep -q ' visible=1 ' <<<"$now" || [ "${fl:--1}" -lt 0 ] || [ "${ft:--1}" -lt 0 ] ||
    [ "${fr:-99999}" -gt "$cw" ] || [ "${fb:-99999}" -gt "$ch" ]; then
    bad+=("$now")
  fi
  stops+=("$text")
  places+=("$fl,$ft,$fr,$fb")
  # Space on the check boxes (not on 拡張, which would widen the dialog), Down on the lists
  # and spin controls.
  if grep -q ' kind=checkbox ' <<<"$now" && [ "$text" != 拡張 ]; then xdotool key space; fi
  if grep -Eq '^class=(ComboBox|msctls_updown32) ' <<<"$now"; then xdotool key Down; fi
  sleep 0.1
done
distinct=$(printf '%s\n' "${places[@]}" | sort -u | wc -l)
echo "       $distinct stops in 30 presses of Tab: $(printf '%s|' "${stops[@]:0:14}")"
for b in "${bad[@]}"; do echo "       out of sight: $b"; done
e2e_check "every stop of Tab lies visible inside the client area ($client)" e2e_equal "${#bad[@]}" 0
e2e_check "the narrow dialog's round has its 13 controls (by their places)" e2e_equal "$distinct" 13
echo "       screenshot $(e2e_shot 3-round)"

# --- 4. Enter in the size box presses OK: what was seen applies, nothing unseen changed ----
e2e_check "Tab reaches OK, which shows the default frame" tab_to OK
e2e_check "OK shows the default frame" grep -q ' kind=default ' <<<"$(focus)"
e2e_check "Tab reaches 適用, which takes the frame" tab_to 適用
e2e_check "適用 shows the default frame" grep -q ' kind=default ' <<<"$(focus)"
e2e_check "Tab reaches the size box" tab_to 95
xdotool key Return
e2e_check "Enter in a text box closes the dialog with OK" wait_gone "$dialog_title"
e2e_check "終了(&X) is chosen by its access key" e2e_choose x
e2e_check "終了 ends the meter" e2e_wait_end "$E2E_PID" 20
echo "       tavik.ini:"
e2e_ini_text | sed 's/^/         /'
# The hidden style boxes and the hidden right pane kept the values of the file.
for row in FontBold=0 FontItalic=0 FontUnderLine=0 FontStrikethru=0 AtClnMem=0 AtClnMemUse=80 \
  AtClnMinIntTim=5 0PinPos=35 PanelName=Vantel; do
  e2e_check "$row" e2e_equal "$(e2e_ini_value "${row%%=*}")" "${row#*=}"
done
e2e_finish
