#!/bin/bash
# The windows at a higher screen resolution (HKCU\Control Panel\Desktop LogPixels, set in the
# test's own copy of the prefix before each start), beside the same windows at 96 dots per
# inch: the gauge keeps its pixel size; the options dialog, the About box and the cleaner's
# notice place every control at its twips position (the 96-DPI place times the scale) and
# cut no text that fits at 96; at both resolutions every caption of the dialog (narrow and
# wide) and the About box is whole, and no control lies over another; the menu grows with the scale; the colour and font pickers
# the options dialog opens show the colour, face, style and size it holds, keep their
# controls inside them with no text cut that fits at 96, and hand the values back unchanged
# on Enter (and change nothing on Escape). Screenshots of each.
#   dpi.sh BIN_DIR HELPER_DIR DPI
source "$(dirname "$(readlink -f "$0")")/lib.sh"
dpi=$3
e2e_init "$1" "$2" "dpi-$dpi" --desktop
dialog_title="Vantel メモリメーターの設定"
about_title="バージョン情報"
notice_title="メモリクリーニング中"
results="$E2E_DIR/dpi"
mkdir -p "$results"

set_dpi() {  # dots per inch; the next start of the prefix's server reads it
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  e2e_wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    </dev/null >/dev/null 2>&1
  wineserver -w 2>/dev/null || true
}

rects() {  # title, file: the child controls' places and needs
  e2e_helper wintext.exe --rects "$1" | tr -d '\r' >"$2"
  [ -s "$2" ]
}

# The panel's colour and the font the settings file gives, and how the pickers show them.
panel_color=3368652 panel_rgb="204 102 51"  # 0x3366CC: blue 51, green 102, red 204
font_face="IPAゴシック" font_size=12 font_style="太字"
colour_title="色" font_title="フォントの指定"

# The line of a rects file whose control stands at a place of the dialog's table (twips),
# scaled to the resolution, within the rounding.
control_line() {  # file, left twips, top twips
  awk -F '\t' -v x="$2" -v y="$3" -v s="$at_scale" '
    function abs(v) { return v < 0 ? -v : v }
    { split($2, r, ","); if (abs(r[1] - x / 15 * s) <= s + 1.5 && abs(r[2] - y / 15 * s) <= s + 1.5) { print; exit } }' "$1"
}
# The screen point at the middle of a control (its rects line), the client area at CLIENT_X/Y.
middle_of() { awk -F '\t' -v cx="$CLIENT_X" -v cy="$CLIENT_Y" '{ split($2, r, ","); print cx + int((r[1] + r[3]) / 2), cy + int((r[2] + r[4]) / 2) }' <<<"$1"; }

# Where the dialog's client area stands on the screen: the X window is the client area
# with the manager's frame around it, or the whole window with the client at its bottom.
# Both rectangles come from the system's own answer, in the same coordinates (an X window id
# taken earlier may no longer be the window's).
locate_client() {  # title
  local state cw ch l t r b border
  state=$(e2e_winstate "$1")
  IFS=x read -r cw ch <<<"$(e2e_field "$state" client)"
  IFS=, read -r l t r b <<<"$(e2e_field "$state" window)"
  if [ -z "$ch" ] || [ -z "$b" ]; then
    echo "       the place of \"$1\" could not be read (state: '$state')"
    return 1
  fi
  border=$(((r - l - cw) / 2))
  CLIENT_X=$((l + border)) CLIENT_Y=$((b - ch - border))
}

picker_gone() {  # title
  for _ in $(seq 1 30); do
    xdotool search --all --onlyvisible --pid "$E2E_PID" --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# A picker's controls: the shown ones inside the client area and not empty. The colour
# picker opens with its right half closed: the window ends before it, so a control more
# than half beyond the right edge belongs to that half and is only listed (by number).
inside() {  # ids file, file for the numbers of the closed half
  awk -F '\t' -v closed="$2" 'NR == 1 { sub("client=", ""); split($0, c, "x"); next }
    $2 == 1 { split($4, r, ","); n++
      if (r[3] > c[1] && (c[1] - r[1]) * 2 < r[3] - r[1]) { print $1 >closed; next }
      if (r[1] < 0 || r[2] < 0 || r[3] > c[1] || r[4] > c[2] || r[3] <= r[1] || r[4] <= r[2]) {
        printf "       outside the %dx%d client: %s %s %s %s\n", c[1], c[2], $1, $3, $4, $5; bad++ } }
    END { exit (bad > 0 || n == 0) }' "$1"
}
# The text of a picker's control by its number.
id_text() { awk -F '\t' -v id="$2" '$1 == id { print $5; exit }' "$1"; }

# The options dialog's labels and swatch as they stand: the font's name and size, and the
# panel swatch's colour on the screen.
dialog_values() {  # swatch x, swatch y
  local labels
  labels=$(e2e_helper wintext.exe "$dialog_title" 2>/dev/null | tr -d '\r' | sed -n 's/^TavikLabel\t//p')
  printf '%s|%s|%s\n' "$(grep -cx "$font_face" <<<"$labels")" "$(grep -cx "$font_size" <<<"$labels")" \
    "$(e2e_pixel "$(e2e_shot "values-$at")" "$1" "$2")"
}

# Presses the options dialog's button at a place of its table (twips) and reads the picker it
# opens: its controls' numbers into $results/NAME.<dpi>, their rectangles into
# $results/NAME-rects.<dpi>, and a screenshot.
open_picker() {  # left twips, top twips, caption, where it stands, picker title, name, what
  local button
  button=$(control_line "$options" "$1" "$2")
  e2e_check "$at dpi: $3 $4" grep -q "$3" <<<"$button"
  xdotool mousemove $(middle_of "$button") click 1
  e2e_wait_window "$E2E_PID" "$5" 10 >/dev/null || e2e_fatal "$at dpi: $7 opens"
  sleep 0.5
  e2e_helper wintext.exe --ids "$5" | tr -d '\r' >"$results/$6.$at"
  e2e_check "$at dpi: $7's controls are read" rects "$5" "$results/$6-rects.$at"
  echo "       $7: $(e2e_shot "$6-$at-$round")"
}

# The colour picker (色の設定 beside ﾊﾟﾈﾙの色) and the font picker (ﾌｫﾝﾄの設定) of the open
# options dialog: each opened twice, closed by Escape and then by Enter.
pickers() {
  local options="$results/options.$at" swatch sx sy before after key round
  locate_client "$dialog_title" || e2e_fatal "$at dpi: the options dialog's place is read"
  swatch=$(control_line "$options" 1260 960)
  read -r sx sy < <(middle_of "$swatch")
  before=$(dialog_values "$sx" "$sy")
  echo "       dialog before the pickers (face|size|swatch): $before"
  e2e_check "$at dpi: the options dialog holds the file's font and panel colour" \
    e2e_equal "$before" "1|1|$panel_rgb"
  for round in 1 2; do
    key=Escape
    [ "$round" = 2 ] && key=Return
    open_picker 2280 960 '色の設定' "stands beside ﾊﾟﾈﾙの色" "$colour_title" colour "the colour picker"
    local shown
    shown="$(id_text "$results/colour.$at" 706) $(id_text "$results/colour.$at" 707) $(id_text "$results/colour.$at" 708)"
    e2e_check "$at dpi: the colour picker starts on the panel's colour (red green blue $shown)" \
      e2e_equal "$shown" "$panel_rgb"
    e2e_check "$at dpi: the colour picker's shown controls lie inside it" \
      inside "$results/colour.$at" "$results/colour-closed.$at"
    if [ "$round" = 1 ]; then
      # 色の作成 opens the other half: all of it inside (but the button Wine keeps beyond the
      # edge, as at 96), its swatch in the panel's colour.
      xdotool key alt+d
      sleep 0.5
      e2e_helper wintext.exe --ids "$colour_title" | tr -d '\r' >"$results/colour-open.$at"
      locate_client "$colour_title" || e2e_fatal "$at dpi: the colour picker's place is read"
      local swatch_open sample ox oy
      swatch_open=$(awk -F '\t' '$1 == 709 { print "x\t" $4 }' "$results/colour-open.$at")
      sample=$(e2e_shot "colour-open-$at")
      read -r ox oy < <(middle_of "$swatch_open")
      echo "       colour picker opened: $sample; its swatch at ($ox, $oy)"
      e2e_check "$at dpi: the opened colour picker keeps every control inside it" \
        inside "$results/colour-open.$at" "$results/colour-open-closed.$at"
      e2e_check "$at dpi: the opened colour picker's swatch shows the panel's colour" \
        e2e_equal "$(e2e_pixel "$sample" "$ox" "$oy")" "$panel_rgb"
      locate_client "$dialog_title" || e2e_fatal "$at dpi: the options dialog's place is read"
    fi
    xdotool key "$key"
    e2e_check "$at dpi: $key closes the colour picker" picker_gone "$colour_title"
    sleep 0.3
    after=$(dialog_values "$sx" "$sy")
    e2e_check "$at dpi: after $key in the colour picker the dialog holds the same values" \
      e2e_equal "$after" "$before"

    open_picker 2280 2400 'ﾌｫﾝﾄの設定' "stands at its place" "$font_title" font "the font picker"
    shown="$(id_text "$results/font.$at" 1136)|$(id_text "$results/font.$at" 1137)|$(id_text "$results/font.$at" 1138)"
    e2e_check "$at dpi: the font picker starts on the dialog's face, style and size ($shown)" \
      e2e_equal "$shown" "$font_face|$font_style|$font_size"
    e2e_check "$at dpi: the font picker's shown controls lie inside it" \
      inside "$results/font.$at" "$results/font-closed.$at"
    xdotool key "$key"
    e2e_check "$at dpi: $key closes the font picker" picker_gone "$font_title"
    sleep 0.3
    after=$(dialog_values "$sx" "$sy")
    e2e_check "$at dpi: after $key in the font picker the dialog holds the same values" \
      e2e_equal "$after" "$before"
  done
}

# One pass at a resolution: every window's controls into $results/<name>.<dpi>.
pass() {
  local at=$1 w box menu
  at_scale=$(awk -v k="$at" 'BEGIN { print k / 96 }')
  set_dpi "$at"
  e2e_write_ini Left=30 Top=30 Color=$panel_color "FontName=$font_face" FontSize=$font_size FontBold=1
  e2e_start_meter
  w=$(e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30) || e2e_fatal "$at dpi: the gauge appears"
  sleep 1
  read -r _ _ width height < <(e2e_geometry "$w")
  e2e_check "$at dpi: the gauge keeps its 95 x 95 pixels" e2e_equal "${width}x$height" 95x95
  echo "       gauge: $(e2e_shot "gauge-$at")"
  white=$(e2e_count "$(e2e_shot "gauge-$at")" 30 30 95 95 'r >= 235 && g >= 235 && b >= 235')
  e2e_check "$at dpi: the face's texts are drawn ($white white pixels)" e2e_at_least "$white" 40

  menu=$(e2e_open_menu) || e2e_fatal "$at dpi: the menu opens"
  read -r _ _ width height < <(e2e_geometry "$menu")
  echo "$width $height" >"$results/menu.$at"
  echo "       menu ${width}x$height: $(e2e_shot "menu-$at")"
  xdotool key o
  e2e_popup_gone "$E2E_PID" 5 || true
  box=$(e2e_wait_window "$E2E_PID" "$dialog_title" 10) || e2e_fatal "$at dpi: the options dialog opens"
  sleep 1
  e2e_check "$at dpi: the options dialog's controls are read" rects "$dialog_title" "$results/options.$at"
  echo "       options: $(e2e_shot "options-$at")"
  pickers
  # 拡張 widens it: both panes.
  locate_client "$dialog_title" || e2e_fatal "$at dpi: the options dialog's place is read"
  xdotool mousemove $(middle_of "$(control_line "$results/options.$at" 3000 3080)") click 1
  sleep 1
  e2e_check "$at dpi: the wide options dialog's controls are read" rects "$dialog_title" "$results/options-wide.$at"
  echo "       options, wide: $(e2e_shot "options-wide-$at")"
  xdotool key Escape
  sleep 1

  e2e_choose a || e2e_fatal "$at dpi: the About box is chosen"
  box=$(e2e_wait_window "$E2E_PID" "$about_title" 10) || e2e_fatal "$at dpi: the About box opens"
  sleep 1
  e2e_check "$at dpi: the About box's controls are read" rects "$about_title" "$results/about.$at"
  echo "       about: $(e2e_shot "about-$at")"
  xdotool key Return
  sleep 0.5
  e2e_close_meter "$E2E_PID" || e2e_fatal "$at dpi: the meter closes"

  # The notice shows while the cleaner works. The fill runs beside it and the program ends
  # once both are done, so the cleaner is held still while the strip is looked at: found by
  # its title, painted (mostly red), and photographed in the same look.
  (cd "$E2E_DIR" && exec "$(tavik_wine_loader sorbela.dll)" sorbela.dll -g 2000 </dev/null >/dev/null 2>&1) &
  local cleaner=$! shot="" geometry="" seen="not found"
  notice_painted() {
    local w red
    w=$(timeout 2 xdotool search --all --onlyvisible --name "^${notice_title}\$" 2>/dev/null | head -n 1 || true)
    [ -n "$w" ] || return 1
    geometry=$(timeout 2 xwininfo -id "$w" 2>/dev/null | e2e_geometry_of_info)
    read -r nl nt nw nh <<<"$geometry"
    [ -n "$nh" ] && [ "$nw" -gt 0 ] && [ "$nh" -gt 0 ] || { geometry=""; return 1; }
    shot=$(e2e_shot "notice-$at")
    red=$(e2e_count "$shot" "$nl" "$nt" "$nw" "$nh" 'r >= 240 && g <= 40 && b <= 40')
    seen="$geometry with $red of $((nw * nh)) pixels red"
    [ "$red" -ge $((nw * nh / 2)) ] || { geometry=""; return 1; }
  }
  e2e_hold_when "$cleaner" 1000 notice_painted || geometry=""
  kill -CONT "$cleaner" 2>/dev/null || true
  echo "       notice: ${geometry:-none (last look: $seen)}; ${shot:-no screenshot}"
  wait "$cleaner" || true
  e2e_check "$at dpi: the notice shows" test -n "$geometry"
  # Its text: yellow on red, and the columns it takes, inside the window with room to spare.
  read -r nl nt nw nh <<<"${geometry:-0 0 1 1}"
  { [ -z "$geometry" ] || e2e_pixels "$shot" "$nl" "$nt" "$nw" "$nh"; } | awk -v l="$nl" -v c="${nw}x$nh" '
    $3 >= 200 && $4 >= 200 && $5 <= 80 { n++; x = $1 - l; if (!n1 || x < lo) lo = x; if (x > hi) hi = x; n1 = 1 }
    END { print c, n + 0, lo + 0, hi + 0 }' >"$results/notice.$at"
}

pass 96
pass "$dpi"
set_dpi 96

# Each control at its twips place: the 96-DPI place in pixels times the scale, within the
# rounding of both; its text needing no more of its width than at 96 (so none cut that fit).
compare() {  # name
  local base="$results/$1.96" now="$results/$1.$dpi"
  [ -s "$base" ] && [ -s "$now" ] || return 1
  paste -d '\n' "$base" "$now" | awk -F '\t' -v k="$dpi" -v name="$1" '
    function abs(v) { return v < 0 ? -v : v }
    NR % 2 == 1 { bc = $1; split($2, b, ","); bn = $4; sub("need=", "", bn); bn += 0; text = $5; next }
    { split($2, n, ","); nn = $4; sub("need=", "", nn); nn += 0; s = k / 96; bad = ""
      if ($1 != bc) bad = "a different control"
      for (i = 1; i <= 4; i++) if (abs(n[i] - b[i] * s) > s + 1.5) bad = bad " place " $2 " (96: " b[1] "," b[2] "," b[3] "," b[4] ")"
      bw = b[3] - b[1]; nw = n[3] - n[1]
      if (bw > 0 && nw > 0 && bn > 0) {
        if (bn <= bw && nn > nw) bad = bad " text cut: needs " nn " of " nw
        if (bn > bw) { cut96++; if (nn / nw > bn / bw + 0.05) bad = bad " text cut more than at 96" }
      }
      if (bad != "") { printf "       %s: %s %s:%s\n", name, bc, text, bad; fails++ }
      count++ }
    END { printf "       %s: %d controls, %d already short of room at 96 dpi\n", name, count, cut96
          exit (fails > 0 || count == 0) }'
}
# The notice: its size times the scale, and its text whole and grown with it.
notice_ok() {
  read -r c96 n96 lo96 hi96 <"$results/notice.96"
  read -r cd nd lod hid <"$results/notice.$dpi"
  echo "       notice: client $c96, text columns $lo96-$hi96 ($n96 px) at 96; client $cd, text $lod-$hid ($nd px) at $dpi"
  awk -v a="$c96" -v b="$cd" -v n96="$n96" -v nd="$nd" -v lo="$lod" -v hi="$hid" -v k="$dpi" 'BEGIN {
    split(a, p, "x"); split(b, q, "x"); s = k / 96
    if ((q[1] - p[1] * s) ^ 2 > (s + 1) ^ 2 || (q[2] - p[2] * s) ^ 2 > (s + 1) ^ 2) exit 1
    if (lo < 1 || hi > q[1] - 2) exit 1
    exit !(n96 > 0 && nd >= n96 * s * s * 0.6) }'
}
e2e_check "the notice at $dpi dpi: its size times the scale, its text whole" notice_ok
# Every caption whole in its control, broken between characters where it must (no breaking
# takes fewer lines), and no control over another but its frame's own, beyond the pixel the
# twips round by.
fit_apart() {  # name, dpi
  local now="$results/$1.$2"
  [ -s "$now" ] || return 1
  awk -F '\t' -v name="$1" -v k="$2" '
    { n++; c[n] = $1; split($2, r, ","); l[n] = r[1]; t[n] = r[2]; rr[n] = r[3]; b[n] = r[4]; text[n] = $5
      line = $3; sub("line=", "", line); lines = $6; sub("lines=", "", lines)
      if ($5 != "" && c[n] != "Edit" && c[n] != "ComboBox" && lines * line > b[n] - t[n]) {
        printf "       %s at %d dpi: %s cut: %d lines of %d in %d\n", name, k, $5, lines, line, b[n] - t[n]; fails++ } }
    END { slack = int((k + 95) / 96)
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) {
        w = (rr[i] < rr[j] ? rr[i] : rr[j]) - (l[i] > l[j] ? l[i] : l[j])
        h = (b[i] < b[j] ? b[i] : b[j]) - (t[i] > t[j] ? t[i] : t[j])
        if (w <= slack || h <= slack) continue
        if ((l[i] <= l[j] && t[i] <= t[j] && rr[i] >= rr[j] && b[i] >= b[j]) || (l[j] <= l[i] && t[j] <= t[i] && rr[j] >= rr[i] && b[j] >= b[i])) continue
        printf "       %s at %d dpi: %s %s over %s %s\n", name, k, c[i], text[i], c[j], text[j]; fails++ }
      printf "       %s at %d dpi: %d controls\n", name, k, n
      exit (fails > 0 || n == 0) }' "$now"
}
for at in 96 "$dpi"; do
  for name in options options-wide about; do
    e2e_check "$name at $at dpi: every caption whole, no control over another" fit_apart "$name" "$at"
  done
done
for name in options about; do
  e2e_check "$name at $dpi dpi: every control at its twips place, no text cut" compare "$name"
done
# The pickers are the system's, laid out in its dialog units: the same controls, in the same
# order, none short of room for a text that fits at 96; the same closed half of the colour
# picker.
fits() {  # name
  local base="$results/$1-rects.96" now="$results/$1-rects.$dpi"
  [ -s "$base" ] && [ -s "$now" ] || return 1
  [ "$(wc -l <"$base")" = "$(wc -l <"$now")" ] || { echo "       $1: $(wc -l <"$base") controls at 96, $(wc -l <"$now") at $dpi"; return 1; }
  paste -d '\n' "$base" "$now" | awk -F '\t' -v name="$1" -v k="$dpi" '
    NR % 2 == 1 { bc = $1; split($2, b, ","); bn = $4; sub("need=", "", bn); bn += 0; next }
    { split($2, n, ","); nn = $4; sub("need=", "", nn); nn += 0; bad = ""
      if ($1 != bc) bad = "a different control"
      bw = b[3] - b[1]; nw = n[3] - n[1]
      if (bn > 0 && bn <= bw && nn > nw) bad = bad " text cut: needs " nn " of " nw " (96: " bn " of " bw ")"
      if (bad != "") { printf "       %s: %s %s:%s\n", name, $1, $5, bad; fails++ }
      count++ }
    END { printf "       %s picker: %d controls at %d dpi\n", name, count, k; exit (fails > 0 || count == 0) }'
}
same_closed() {  # name of the list
  [ -s "$results/$1.96" ] && cmp -s <(sort -u "$results/$1.96") <(sort -u "$results/$1.$dpi") &&
    echo "       beyond the colour picker's edge ($1): $(sort -u "$results/$1.$dpi" | tr '\n' ' ')"
}
for name in colour font; do
  e2e_check "the $name picker at $dpi dpi: no text cut that fits at 96" fits "$name"
done
e2e_check "the colour picker at $dpi dpi: the same controls in its closed half as at 96" \
  same_closed colour-closed
e2e_check "the opened colour picker at $dpi dpi: the same controls beyond its edge as at 96" \
  same_closed colour-open-closed
if [ -s "$results/options.96" ]; then
  echo "       controls of the options dialog short of room at 96 dpi as well:"
  awk -F '\t' '{ split($2, r, ","); n = $4; sub("need=", "", n); n += 0; if (n > r[3] - r[1]) print "         " $5 " (needs " n " of " r[3] - r[1] ")" }' "$results/options.96"
fi
read -r mw mh <"$results/menu.96"
read -r dw dh <"$results/menu.$dpi"
echo "       menu: ${mw}x$mh at 96, ${dw}x$dh at $dpi"
grows() { awk -v a="$mh" -v b="$dh" -v k="$dpi" 'BEGIN { exit !(b >= a * k / 96 * 0.85) }'; }
e2e_check "the menu grows with the scale" grows
e2e_finish
