#!/bin/bash
# The options dialog from the menu (設定, O) with both pickers: a colour from GTK's colour
# chooser becomes the panel's swatch and, after OK, the gauge's panel; a face from GTK's
# font chooser becomes the gauge's font; both are in the settings file after the close.
#   options.sh BIN_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init "$1" options

e2e_start_meter
gauge=$(e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 20) || e2e_fatal "the gauge appears"
sleep 0.5
e2e_check "設定(&O) by its access key" e2e_choose o
options=$(e2e_wait_window "$E2E_PID" "Vantel メモリメーターの設定" 10) || e2e_fatal "the options dialog shows"
sleep 0.5
read -r ol ot _ _ < <(e2e_geometry "$options")

# The client area's width: the layout's less the system's fixed frame (3 pixels a side at
# 96 dpi), whatever frame the window manager draws.
client_width() { xwininfo -id "$1" | awk '/Width:/ { print $NF }'; }
e2e_check "the dialog opens narrow: 3995 twips, 260 pixels inside" \
  e2e_equal "$(client_width "$options")" 260
# 拡張, a toggle button, widens it to 7230 twips and narrows it again.
e2e_click_at "$options" 228 217
sleep 0.5
e2e_check "拡張 widens it to 476 pixels inside" e2e_equal "$(client_width "$options")" 476
echo "       screenshot $(e2e_shot wide)"
e2e_click_at "$options" 228 217
sleep 0.5
e2e_check "拡張 again makes it narrow again" e2e_equal "$(client_width "$options")" 260

# Client pixels at 96 dpi (15 twips a pixel): the panel colour's button and swatch, the
# font's button, the size's text box.
e2e_click_at "$options" 197 74
picker=$(e2e_wait_window "$E2E_PID" "色の設定" 10) || true
e2e_check "色の設定 opens the colour chooser" test -n "$picker"
sleep 0.5
# Two swatches to the right of the first, chosen, and the chooser's 選択(S).
xdotool key Right Right Return
sleep 0.2
xdotool key alt+s
e2e_check "the colour chooser closes with its choice" e2e_window_gone "$E2E_PID" "色の設定" 5
sleep 0.3
swatch=$(e2e_pixel "$(e2e_shot colour)" $((ol + 112)) $((ot + 72)))
read -r sr sg sb <<<"$swatch"
echo "       the panel colour's swatch: $swatch"
e2e_check "the swatch shows the chosen colour, no longer black" e2e_at_least $((sr + sg + sb)) 200

e2e_click_at "$options" 196 170
picker=$(e2e_wait_window "$E2E_PID" "フォント" 10) || true
e2e_check "ﾌｫﾝﾄの設定 opens the font chooser" test -n "$picker"
sleep 0.5
echo "       screenshot $(e2e_shot font-chooser)"
# It opens on the face in use (IPAゴシック for "ＭＳ ゴシック"); the user looks for another one
# and takes the first row the search leaves.
xdotool type "IPA P"
sleep 0.5
e2e_click_at "$picker" 200 77
sleep 0.2
xdotool key alt+s
e2e_check "the font chooser closes with its choice" e2e_window_gone "$E2E_PID" "フォント" 5

# From a text box Enter presses the default button (OK).
e2e_click_at "$options" 112 25
sleep 0.2
xdotool key Return
e2e_check "OK closes the dialog" e2e_window_gone "$E2E_PID" "Vantel メモリメーターの設定" 5
sleep 0.5
read -r gl gt gw gh < <(e2e_geometry "$(e2e_gauge)")
shot=$(e2e_shot gauge)
rim=$(e2e_pixel "$shot" $((gl + 3)) $((gt + gh / 2)))
echo "       the gauge's rim: $rim; screenshot $shot"
read -r rr rg rb <<<"$rim"
# The gradation lightens the panel's colour inwards from its rim.
e2e_check "the gauge's panel has the chosen colour (yellow, lightened)" \
  e2e_equal "$((rr >= sr - 8 && rg >= sg - 8 && rb >= sb - 8 && rr > rb + 60))" 1

e2e_check "the meter closes" e2e_close_meter "$E2E_PID"
e2e_check "the colour is saved" e2e_equal "$(e2e_ini_value Color)" "$((sr + sg * 256 + sb * 65536))"
face=$(e2e_ini_value FontName)
echo "       FontName=$face FontSize=$(e2e_ini_value FontSize)"
# Its family name as fontconfig gives it: "IPA Pゴシック" in a Japanese locale, "IPAPGothic".
ipa_p() { [[ "$1" == "IPA P"* || "$1" == IPAP* ]]; }
e2e_check "the chosen face is saved (an IPA P face)" ipa_p "$face"
e2e_finish
