#!/bin/bash
# Libraries planted beside the programs, as a downloads folder may hold them, under the names
# of system libraries that the system does not protect, with Wine told to prefer such copies
# to its own: none of them is loaded through a start, the options dialog and both its
# pickers, a cleaning, the About box and 終了, and the pickers still open. A helper in the same
# folder that searches the default way loads every one of them, so the planting is sound.
#   planted-dlls.sh BIN_DIR HELPER_DIR PLANTED_DIR SIZE_MIB
source "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init "$1" "$2" planted-dlls --desktop
planted=$3
size=$4
dialog_title="Vantel メモリメーターの設定"
about_title="バージョン情報"

files=()
for file in "$planted"/*; do
  if [ -f "$file" ]; then files+=("$(basename "$file")"); fi
done
[ ${#files[@]} -gt 0 ] || e2e_fatal "planted libraries are found in $planted"
cp "${files[@]/#/$planted/}" "$E2E_DIR/"
# Native first, then Wine's own: a copy beside the program wins wherever the search looks there.
names=$(printf '%s\n' "${files[@]}" | sed 's/\.dll$//' | paste -sd,)
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;$names=n,b"
echo "       planted: ${files[*]}"

records() { ls "$E2E_DIR" | sed -n 's/\.planted-loaded$//p'; }
# Each planted library that was loaded, with the programs that loaded it.
loaded_report() {
  local name
  for name in $(records); do
    echo "$name by $(tr -d '\r' <"$E2E_DIR/$name.planted-loaded" | sort -u | paste -sd' ')"
  done
}
none_loaded() {
  local report
  report=$(loaded_report)
  [ -z "$report" ] || { sed 's/^/       loaded: /' <<<"$report"; return 1; }
}

# --- The planting works: a program that narrows nothing loads each of them ----------------
cp "$E2E_HELPERS/loadlib.exe" "$E2E_DIR/"
(cd "$E2E_DIR" && e2e_wine loadlib.exe "${files[@]}" </dev/null >"$E2E_DIR/loadlib.out" 2>&1) || true
all_recorded() {
  local file missing=()
  for file in "${files[@]}"; do
    grep -qx 'loadlib.exe' <(tr -d '\r' <"$E2E_DIR/$file.planted-loaded" 2>/dev/null) ||
      missing+=("$file")
  done
  [ ${#missing[@]} -eq 0 ] || { echo "       not recorded: ${missing[*]}"; tr -d '\r' <"$E2E_DIR/loadlib.out" | sed 's/^/       loadlib: /'; return 1; }
}
e2e_check "a helper beside them that searches the default way loads each planted library" all_recorded
rm -f "$E2E_DIR"/*.planted-loaded "$E2E_DIR/loadlib.exe" "$E2E_DIR/loadlib.out"

dialog_shown() { e2e_shown "$1"; }
wait_gone() { e2e_gone "$1"; }
focus() { e2e_focus "$dialog_title"; }
tab_to() { e2e_tab_to "$dialog_title" "$1"; }
# The dialog has the keyboard again: it is the window manager's active window and one of its
# controls has its thread's focus. A key pressed before both goes elsewhere.
dialog_focused() {
  local now
  for _ in $(seq 1 30); do
    now=$(focus)
    [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "$dialog_title" ] &&
      [ -n "$now" ] && ! grep -q '^class=none' <<<"$now" && return 0
    sleep 0.1
  done
  echo "       the dialog did not get the keyboard back (focus: $now)"
  return 1
}
# Enter on the dialog's button opens the picker of that title; Escape closes it again, and
# the dialog has the keyboard back.
picker_opens() {  # button text, picker title
  tab_to "$1" || return 1
  xdotool key Return
  e2e_wait_window "$E2E_PID" "$2" 10 >/dev/null || { echo "       no window titled $2"; return 1; }
  sleep 0.3
  echo "       picker $2: $(e2e_shot "picker-$2")"
  xdotool key Escape
  wait_gone "$2" && dialog_focused
}

# --- A start, the options dialog and both pickers -----------------------------------------
e2e_write_ini Left=30 Top=30 MemClnSZ="$size"
e2e_start_meter
e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30 >/dev/null || e2e_fatal "the gauge appears"
sleep 0.5
e2e_check "設定(&O) opens the options dialog" e2e_choose o
e2e_wait_window "$E2E_PID" "$dialog_title" 10 >/dev/null || e2e_fatal "the options dialog appears"
sleep 0.5
e2e_check "色の設定 opens the colour picker (色), Escape closes it" picker_opens 色の設定 色
e2e_check "ﾌｫﾝﾄの設定 opens the font picker (フォントの指定), Escape closes it" \
  picker_opens ﾌｫﾝﾄの設定 フォントの指定
xdotool key Escape
e2e_check "Escape closes the options dialog" wait_gone "$dialog_title"

# --- A cleaning: the meter starts the cleaner of this folder and waits for it ---------------
e2e_check "ﾒﾓﾘｸﾘｰﾆﾝｸﾞ(&C) is chosen by its access key" e2e_choose c
e2e_cleaner_started || e2e_fatal "the meter starts the cleaner sorbela.dll"
cleaner=$E2E_CLEANER
e2e_check "the cleaning ends" e2e_wait_end "$cleaner" 60

# --- The About box, then 終了 ---------------------------------------------------------------
e2e_check "ﾊﾞｰｼﾞｮﾝ情報(&A) is chosen by its access key" e2e_choose a
e2e_wait_window "$E2E_PID" "$about_title" 10 >/dev/null || e2e_fatal "the About box appears"
sleep 0.3
xdotool key Return
e2e_check "Return closes the About box" wait_gone "$about_title"
e2e_check "終了(&X) is chosen by its access key" e2e_choose x
e2e_check "the meter ends" e2e_wait_end "$E2E_PID" 20

e2e_check "no planted library was loaded by the meter or the cleaner" none_loaded
e2e_finish
