#!/bin/bash
# The options dialog (設定, key o) driven as a user would: its size and place, a new panel
# size applied to the gauge, a panel colour chosen in the system's colour picker, a bold
# font chosen in the system's font picker, the wide pane with its threshold list and spin
# control, OK, and the settings file written by 終了 with every value changed here.
#   options.sh BIN_DIR HELPER_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init "$1" "$2" options --desktop
# The katakana of the font's name get keys of their own before the meter starts: xdotool
# would otherwise remap one spare key for each in turn, and a busy Wine reads a key against
# the map of the next one ("IPAゴッッ").
spare=($(xmodmap -pke | awk 'NF == 3 { print $2 }' | head -n 4))
[ ${#spare[@]} -eq 4 ] || e2e_fatal "four spare key codes for the katakana"
for i in 0 1 2 3; do
  xmodmap -e "keycode ${spare[i]} = $(cut -d' ' -f$((i + 1)) <<<"U30B4 U30B7 U30C3 U30AF")"
done
dialog_title="Vantel メモリメーターの設定"

# The gauge stands in the top left corner (the file's Left and Top are pixels), out of the
# way of the dialog and the pickers, which all open in the middle of the screen.
e2e_write_ini Left=30 Top=30
e2e_start_meter
e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30 >/dev/null || e2e_fatal "the gauge appears"
sleep 0.5

# Twips to pixels at 15 twips a pixel, halves to even, as the dialog converts its table.
px() {
  awk -v t="$1" 'BEGIN { p = t / 15; f = int(p); d = p - f
    if (d > 0.5 || (d == 0.5 && f % 2 == 1)) f++; print f }'
}
# The screen point a little inside a control of the dialog's table, given in twips: left,
# top, width, height, then the container's origin (a frame or the button strip). FX and FY
# say where in the control, in hundredths (50 50 is its centre).
control_at() {  # left top width height [origin_left origin_top [fx fy]]
  local l=$(($1 + ${5:-0})) t=$(($2 + ${6:-0})) fx=${7:-50} fy=${8:-50} x y
  x=$(px "$l")
  y=$(px "$t")
  echo "$((CLIENT_X + x + $(px "$3") * fx / 100)) $((CLIENT_Y + y + $(px "$4") * fy / 100))"
}
click_at() { xdotool mousemove "$1" "$2"; sleep 0.1; xdotool click 1; sleep 0.3; }
click_control() { click_at $(control_at "$@"); }

# The dialog's X window; CLIENT_X and CLIENT_Y get the screen place of its client area
# (the X window is the client area where the manager draws the frame, and the whole window,
# the client at its bottom, where Wine draws it), WIN_OUTER its outer width as the system
# sees it.
locate_dialog() {
  local state outer client ol ot or ob cw ch dl dt dw dh border
  DIALOG=$(e2e_wait_window "$E2E_PID" "$dialog_title" 10) || return 1
  state=$(e2e_winstate "$dialog_title")
  outer=$(e2e_field "$state" window)
  client=$(e2e_field "$state" client)
  IFS=, read -r ol ot or ob <<<"$outer"
  IFS=x read -r cw ch <<<"$client"
  read -r dl dt dw dh < <(e2e_geometry "$DIALOG")
  border=$(((dw - cw) / 2))
  CLIENT_X=$((dl + border))
  CLIENT_Y=$((dt + dh - ch - border))
  WIN_OUTER=$((or - ol))
  DIALOG_GEOMETRY="$dl $dt $dw $dh"
  echo "       dialog: X window ${dw}x${dh} at ($dl, $dt); system: $state"
}

# Whether the dialog's X window, framed by the manager, is as wide as the client area the
# system reports (the outer width less the system's frame) and centred on the screen
# (within a pixel; openbox may take a moment to place it).
DIALOG_CHECK=
centred_with_width() {  # client width in pixels
  local dl dt dw dh extents fl fr ft fb
  read -r dl dt dw dh < <(e2e_geometry "$DIALOG")
  extents=$(xprop -id "$DIALOG" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
  IFS=, read -r fl fr ft fb <<<"${extents:-0,0,0,0}"
  local ow=$((dw + fl + fr)) oh=$((dh + ft + fb))
  local cx=$((dl - fl + ow / 2 - 512)) cy=$((dt - ft + oh / 2 - 384))
  DIALOG_CHECK="${dw}x${dh} at ($dl, $dt), frame $fl,$fr,$ft,$fb, centre off by ($cx, $cy)"
  [ "$dw" -eq $(($1)) ] && [ "$ow" -eq $(($1 + fl + fr)) ] && [ "${cx#-}" -le 1 ] && [ "${cy#-}" -le 1 ]
}

# The pixels of a rectangle as one checksum: two photographs of the same text agree.
region_sum() { convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 rgb:- | md5sum | cut -c1-32; }

# --- 1. The dialog from the menu ----------------------------------------------------------
e2e_check "設定(&O) is chosen by its access key" e2e_choose o
locate_dialog || e2e_fatal "a window titled $dialog_title appears"
e2e_check "a window titled $dialog_title appears" true
e2e_check "its outer width is 266 pixels (3995 twips)" e2e_equal "$WIN_OUTER" 266
client_width=$(e2e_field "$(e2e_winstate "$dialog_title")" client | cut -dx -f1)
for _ in $(seq 1 20); do centred_with_width "$client_width" && break; sleep 0.1; done
echo "       on the screen: $DIALOG_CHECK"
e2e_check "the dialog is centred, its client area ($client_width pixels) framed by the manager" \
  centred_with_width "$client_width"
sleep 0.3
echo "       screenshot $(e2e_shot 1-dialog)"

# --- 2. A new panel size, applied ----------------------------------------------------------
click_control 1260 240 855 270            # ﾊﾟﾈﾙのｻｲｽﾞ
xdotool key Home shift+End
xdotool type --delay 40 150
sleep 0.2
click_control 3120 120 855 375 -240 3480  # 適用
gauge_size=
for _ in $(seq 1 30); do
  read -r gl gt gw gh < <(e2e_geometry "$(e2e_gauge)")
  gauge_size="${gw}x${gh} at ($gl, $gt)"
  [ "$gw" = 150 ] && [ "$gh" = 150 ] && break
  sleep 0.1
done
sleep 0.5
echo "       gauge after 適用: $gauge_size; screenshot $(e2e_shot 2-size)"
e2e_check "適用 rebuilds the gauge at 150 x 150 where it stood" e2e_equal "$gauge_size" "150x150 at (30, 30)"
e2e_check "the dialog stays open after 適用" e2e_equal "$(e2e_geometry "$DIALOG")" "$DIALOG_GEOMETRY"

# --- 3. The panel colour from the system's colour picker ----------------------------------
read -r gl gt gw gh < <(e2e_geometry "$(e2e_gauge)")
# The face's middle square, 70 x 70 of the 150: panel, text, readout and some of the needle.
panel_count() {  # screenshot, "r g b"
  local r g b
  read -r r g b <<<"$2"
  e2e_count "$1" $((gl + 40)) $((gt + 40)) 70 70 "r == $r && g == $g && b == $b"
}
click_control 2760 240 1095 255 0 0 8 50  # the box of ｸﾞﾗﾃﾞｰｼｮﾝ: unticked, the panel is flat
click_control 2280 960 1335 305           # 色の設定 beside ﾊﾟﾈﾙの色
picker=$(e2e_wait_window "$E2E_PID" "色" 10) || e2e_fatal "the colour picker (色) opens"
e2e_check "色の設定 opens the system's colour picker (色)" true
sleep 0.5
shot=$(e2e_shot 3-colour-picker)
read -r pl pt pw ph < <(e2e_geometry "$picker")
echo "       colour picker ${pw}x${ph} at ($pl, $pt); screenshot $shot"
# The sixth cell of the first row of the basic colours.
cell_x=$((pl + 169)) cell_y=$((pt + 32))
chosen=$(e2e_pixel "$shot" "$cell_x" "$cell_y")
echo "       the basic colour at ($cell_x, $cell_y): $chosen"
e2e_check "the chosen basic colour is not the panel's black" test "$chosen" != "0 0 0"
click_at "$cell_x" "$cell_y"
echo "       screenshot $(e2e_shot 3-colour-chosen)"
xdotool key Return                        # the picker's default button, OK
for _ in $(seq 1 30); do
  xdotool search --all --onlyvisible --pid "$E2E_PID" --name '^色$' >/dev/null 2>&1 || break
  sleep 0.1
done
e2e_check "OK closes the colour picker" \
  e2e_equal "$(xdotool search --all --onlyvisible --pid "$E2E_PID" --name '^色$' 2>/dev/null | wc -l)" 0
sleep 0.3
shot=$(e2e_shot 3-colour-swatch)
read -r sx sy < <(control_at 1260 960 855 255)
echo "       swatch at ($sx, $sy): $(e2e_pixel "$shot" "$sx" "$sy"); screenshot $shot"
e2e_check "the swatch beside the button shows the chosen colour" \
  e2e_equal "$(e2e_pixel "$shot" "$sx" "$sy")" "$chosen"
panel_before=$(panel_count "$shot" "$chosen")
click_control 3120 120 855 375 -240 3480  # 適用
sleep 1
shot=$(e2e_shot 3-colour-applied)
panel_after=$(panel_count "$shot" "$chosen")
echo "       pixels of the chosen colour in the face's middle 70 x 70: $panel_before before," \
  "$panel_after after 適用; screenshot $shot"
e2e_check "before 適用 the panel does not show the colour" test "$panel_before" -lt 100
# 4900 pixels; the text, the readout and the needle cover well under a quarter.
e2e_check "after 適用 the panel is flat in the chosen colour" e2e_at_least "$panel_after" 3700
# White ink of the scale's labels 0 to 7, constant texts drawn in the chosen font: a box of
# 15 x 15 pixels around each, at 0.8 of the radius (the marks stand at 0.95, the readout
# is left out). Prints the white pixels of each box, then the needle's red ones of each.
label_ink() {  # screenshot
  local white="" red="" v x y
  for v in 0 1 2 3 4 5 6 7; do
    read -r x y < <(awk -v i=$((35 + 5 * v)) -v l="$gl" -v t="$gt" 'BEGIN {
      a = i * 6.28318530717958 / 70 - 1.570796326794895
      printf "%d %d\n", int(l + 75 + 60 * cos(a)), int(t + 75 + 60 * sin(a)) }')
    white="$white $(e2e_count "$1" $((x - 7)) $((y - 7)) 15 15 'r >= 200 && g >= 200 && b >= 200')"
    red="$red $(e2e_count "$1" $((x - 7)) $((y - 7)) 15 15 'r >= 200 && g < 100 && b < 100')"
  done
  echo "${white# } |${red}"
}
ink_before=$(label_ink "$shot")

# --- 4. A bold font from the system's font picker -----------------------------------------
font_title="フォントの指定"
click_control 2280 2400 1335 305          # ﾌｫﾝﾄの設定
picker=$(e2e_wait_window "$E2E_PID" "$font_title" 10) || e2e_fatal "the font picker opens"
e2e_check "ﾌｫﾝﾄの設定 opens the system's font picker ($font_title)" true
sleep 0.5
read -r pl pt pw ph < <(e2e_geometry "$picker")
echo "       font picker ${pw}x${ph} at ($pl, $pt); screenshot $(e2e_shot 4-font-picker)"
# Wine's dialog: the name box with its list below, the style list, the size box. The face
# is typed by its whole name: the list follows the name box to the one item of that name,
# wherever other fonts of the machine put it.
click_at $((pl + 80)) $((pt + 30))
xdotool key Home shift+End
# xdotool types the katakana as key symbols of their own (U+30B4 ...). Tab goes on to the
# style box, where two steps down from 標準 is 太字, and to the size box.
xdotool type --delay 40 IPA
xdotool key --delay 40 U30B4 U30B7 U30C3 U30AF
sleep 0.3
echo "       screenshot $(e2e_shot 4-font-typed)"
xdotool key --delay 100 Tab Down Down Tab
sleep 0.2
xdotool key Home shift+End
xdotool type --delay 40 10
sleep 0.3
echo "       screenshot $(e2e_shot 4-font-chosen)"
xdotool key Return                        # OK
for _ in $(seq 1 30); do
  xdotool search --all --onlyvisible --pid "$E2E_PID" --name "^$font_title\$" >/dev/null 2>&1 || break
  sleep 0.1
done
e2e_check "OK closes the font picker" \
  e2e_equal "$(xdotool search --all --onlyvisible --pid "$E2E_PID" --name "^$font_title\$" 2>/dev/null | wc -l)" 0
labels=$(e2e_helper wintext.exe "$dialog_title" 2>/dev/null | tr -d '\r' | sed -n 's/^TavikLabel\t//p')
e2e_check "the font name shows IPAゴシック" grep -qx 'IPAゴシック' <<<"$labels"
e2e_check "the font size shows 10" grep -qx '10' <<<"$labels"
sleep 0.3
shot=$(e2e_shot 4-font-preview)
# The name's preview is drawn in the window's font, bold now: dark pixels in its box.
read -r nl nt < <(control_at 1260 2760 2535 255 0 0 0 0)
preview=$(e2e_count "$shot" "$nl" "$nt" "$(px 2535)" "$(px 255)" 'r < 100 && g < 100 && b < 100')
echo "       dark pixels in the font name's box: $preview; screenshot $shot"
click_control 3120 120 855 375 -240 3480  # 適用
sleep 1
shot=$(e2e_shot 4-font-applied)
ink_after=$(label_ink "$shot")
echo "       white ink (then needle red) of the labels 0-7: $ink_before regular, $ink_after bold; screenshot $shot"
# Each label gains ink, and all together a seventh at least (a pixel wider strokes). The
# needle moves with the machine's memory between the two pictures: a label it crosses in
# either is left out.
bolder() {
  local -a was now red_was red_now
  local i total_was=0 total_now=0 counted=0
  read -r -a was <<<"${ink_before% |*}"
  read -r -a red_was <<<"${ink_before#*|}"
  read -r -a now <<<"${ink_after% |*}"
  read -r -a red_now <<<"${ink_after#*|}"
  for i in "${!was[@]}"; do
    [ "${red_was[i]}" -eq 0 ] && [ "${red_now[i]}" -eq 0 ] || continue
    [ "${now[i]}" -ge "${was[i]}" ] || return 1
    total_was=$((total_was + was[i])) total_now=$((total_now + now[i])) counted=$((counted + 1))
  done
  echo "       $counted labels away from the needle: $total_was regular, $total_now bold"
  [ "$counted" -ge 5 ] && [ $((total_now * 100)) -ge $((total_was * 115)) ]
}
e2e_check "after 適用 the scale's labels are drawn bold" bolder

# --- 5. The wide pane: threshold list and spin control ------------------------------------
click_control 3000 3080 855 375           # 拡張
locate_dialog >/dev/null || true
for _ in $(seq 1 20); do
  [ "$(e2e_field "$(e2e_winstate "$dialog_title")" window | awk -F, '{ print $3 - $1 }')" = 482 ] && break
  sleep 0.1
done
state=$(e2e_winstate "$dialog_title")
echo "       after 拡張: $state"
e2e_check "拡張 widens the dialog to 482 pixels (7230 twips)" \
  e2e_equal "$(e2e_field "$state" window | awk -F, '{ print $3 - $1 }')" 482
read -r dl dt dw dh < <(e2e_geometry "$DIALOG")
extents=$(xprop -id "$DIALOG" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
IFS=, read -r fl fr ft fb <<<"${extents:-0,0,0,0}"
client_width=$(e2e_field "$state" client | cut -dx -f1)
e2e_check "on the screen too (its client area, $client_width pixels, in the manager's frame)" \
  e2e_equal "$dw" "$client_width"
sleep 0.3
echo "       screenshot $(e2e_shot 5-wide)"

# The threshold list: 95 % at first; three lines up is 80 %.
click_control 1440 1100 1455 300 4080 120 # opens the list
sleep 0.3
echo "       screenshot $(e2e_shot 5-threshold-open)"
xdotool key Up Up Up Return
sleep 0.3
# The minimum interval: 5 at first; three presses on the spin's upper arrow.
read -r bl bt < <(control_at 1440 1680 855 270 4080 120 0 0)
bw=$(px 855) bh=$(px 270)
shot=$(e2e_shot 5-spin-before)
box_before=$(region_sum "$shot" "$bl" "$bt" "$bw" "$bh")
for _ in 1 2 3; do click_control 2280 1680 240 255 4080 120 50 25; done
sleep 0.3
shot=$(e2e_shot 5-spin-after)
box_after=$(region_sum "$shot" "$bl" "$bt" "$bw" "$bh")
echo "       screenshot $shot"
e2e_check "the spin's upper arrow changes the number in its box" test "$box_before" != "$box_after"

# --- 6. OK -----------------------------------------------------------------------------
click_control 1200 120 855 375 -240 3480  # OK
for _ in $(seq 1 30); do
  xdotool search --all --onlyvisible --pid "$E2E_PID" --name "^$dialog_title\$" >/dev/null 2>&1 || break
  sleep 0.1
done
e2e_check "OK closes the dialog" \
  e2e_equal "$(xdotool search --all --onlyvisible --pid "$E2E_PID" --name "^$dialog_title\$" 2>/dev/null | wc -l)" 0
e2e_check "the meter writes nothing while it runs" \
  e2e_equal "$(e2e_ini_value Size)" 95

# --- 7. Opened again it shows what was applied; Escape closes it and keeps nothing ------
# Once 適用 has rebuilt the gauge and the dialog has gone, access keys still reach the menu.
e2e_check "設定(&O) opens the dialog again by its access key" e2e_choose o
locate_dialog || e2e_fatal "設定 opens the dialog again"
e2e_check "設定 opens the dialog again, narrow" e2e_equal "$WIN_OUTER" 266
sleep 0.5
shot=$(e2e_shot 7-again)
read -r sx sy < <(control_at 1260 960 855 255)
e2e_check "the panel's swatch shows the applied colour" \
  e2e_equal "$(e2e_pixel "$shot" "$sx" "$sy")" "$chosen"
labels=$(e2e_helper wintext.exe "$dialog_title" 2>/dev/null | tr -d '\r' | sed -n 's/^TavikLabel\t//p')
e2e_check "the font name shows IPAゴシック again" grep -qx 'IPAゴシック' <<<"$labels"
click_control 1260 240 855 270            # ﾊﾟﾈﾙのｻｲｽﾞ
xdotool key Home shift+End
xdotool type --delay 40 60
sleep 0.2
echo "       screenshot $(e2e_shot 7-typed)"
xdotool key Escape
for _ in $(seq 1 30); do
  xdotool search --all --onlyvisible --pid "$E2E_PID" --name "^$dialog_title\$" >/dev/null 2>&1 || break
  sleep 0.1
done
e2e_check "Escape closes the dialog" \
  e2e_equal "$(xdotool search --all --onlyvisible --pid "$E2E_PID" --name "^$dialog_title\$" 2>/dev/null | wc -l)" 0
sleep 0.5
read -r gl gt gw gh < <(e2e_geometry "$(e2e_gauge)")
e2e_check "Escape applies nothing: the gauge stays 150 x 150" e2e_equal "${gw}x${gh} at ($gl, $gt)" "150x150 at (30, 30)"

# --- 8. 終了 and the settings file ---------------------------------------------------------
e2e_check "終了(&X) is chosen by its access key" e2e_choose x
e2e_check "終了 ends the meter" e2e_wait_end "$E2E_PID" 20
e2e_check "its exit code is 0" e2e_equal "${E2E_STATUS:-}" 0
echo "       tavik.ini:"
e2e_ini_text | sed 's/^/         /'
read -r r g b <<<"$chosen"
# Key, then the value expected; the last ones were left alone.
saved=(
  "Size|150" "Left|30" "Top|30" "Color|$((r + 256 * g + 65536 * b))" "Grad|0"
  "FontName|IPAゴシック" "FontSize|10" "FontBold|1" "FontItalic|0"
  "AtClnMemUse|80" "AtClnMinIntTim|8"
  "PinColor|255" "FontColor|16777215" "IntTim|1000" "AtClnMem|0" "0PinPos|35" "PanelName|Vantel"
)
for row in "${saved[@]}"; do
  e2e_check "${row%%|*}=${row#*|}" e2e_equal "$(e2e_ini_value "${row%%|*}")" "${row#*|}"
done
e2e_finish
