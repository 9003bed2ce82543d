#!/bin/bash
# A tavik.ini that Notepad saved: UTF-8 without a byte-order mark, CR LF, a Japanese panel
# name and a section of the user's own. The meter shows the name as written (the options
# dialog's name field), and the save at the close keeps the file UTF-8, the user's section
# byte for byte, and the name.
#   utf8-file.sh BIN_DIR HELPER_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init "$1" "$2" utf8-file --desktop
ini="$E2E_DIR/tavik.ini"
dialog_title="Vantel メモリメーターの設定"

E2E_INI_CODESET=UTF-8 e2e_write_ini "PanelName=メモリ計" Top=100 Left=100
user_section=$'\r\n[メモ]\r\n備考=日本語のメモ\r\n'
printf '%s' "$user_section" >>"$ini"
e2e_check "the file is UTF-8 without a byte-order mark" \
  e2e_equal "$(head -c 3 "$ini" | od -An -tx1 | tr -d ' ')" 5b5365

e2e_start_meter
e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30 >/dev/null || e2e_fatal "the gauge appears"
sleep 0.5
e2e_check "設定(&O) is chosen" e2e_choose o
e2e_wait_window "$E2E_PID" "$dialog_title" 10 >/dev/null || e2e_fatal "the options dialog opens"
sleep 0.5
texts=$(e2e_helper wintext.exe --ids "$dialog_title" 2>/dev/null | tr -d '\r' || true)
grep -E $'\tEdit\t' <<<"$texts" | sed 's/^/         /' || true
e2e_check "the dialog shows the panel name メモリ計" grep -Eq $'\tEdit\t[0-9,]+\tメモリ計$' <<<"$texts"
xdotool key Escape
sleep 0.5
e2e_check "終了(&X) ends the meter" e2e_choose x
e2e_check "the meter ends" e2e_wait_end "$E2E_PID" 20

echo "       tavik.ini after the save:"
tr -d '\r' <"$ini" | sed 's/^/         /'
e2e_check "the saved file is still UTF-8" iconv -f UTF-8 -t UTF-8 -o /dev/null "$ini"
e2e_check "it has no byte-order mark" \
  e2e_equal "$(head -c 3 "$ini" | od -An -tx1 | tr -d ' ')" 5b5365
e2e_check "PanelName is kept as written" \
  grep -qx $'PanelName=メモリ計\r' "$ini"
e2e_check "the user's section ends the file byte for byte" \
  e2e_equal "$(tail -c "$(printf '%s' "$user_section" | wc -c)" "$ini" | od -An -tx1)" \
  "$(printf '%s' "$user_section" | od -An -tx1)"
e2e_check "every line ends in CR LF" test "$(grep -c $'\r$' "$ini")" = "$(wc -l <"$ini")"
e2e_finish
