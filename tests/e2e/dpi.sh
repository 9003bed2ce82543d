#!/bin/bash
# The windows at a higher screen resolution (HKCU\Control Panel\Desktop LogPixels, set in the
# test's own copy of the prefix before each start), beside the same windows at 96 dots per
# inch: the gauge keeps its pixel size; the options dialog, the About box and the cleaner's
# notice place every control at its twips position (the 96-DPI place times the scale) and
# cut no text that fits at 96; the menu grows with the scale. Screenshots of each.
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

# One pass at a resolution: every window's controls into $results/<name>.<dpi>.
pass() {
  local at=$1 w box menu
  set_dpi "$at"
  e2e_write_ini Left=30 Top=30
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

  # The notice shows while the cleaner works: a large block keeps it up long enough, and the
  # X side is asked, which answers at once.
  (cd "$E2E_DIR" && exec "$(tavik_wine_loader sorbela.dll)" sorbela.dll -g 2000 </dev/null >/dev/null 2>&1) &
  local cleaner=$! notice="" shot geometry=""
  for _ in $(seq 1 600); do
    notice=$(xdotool search --all --onlyvisible --name "^${notice_title}\$" 2>/dev/null | head -n 1 || true)
    [ -n "$notice" ] && break
    kill -0 "$cleaner" 2>/dev/null || break
    sleep 0.02
  done
  shot=$(e2e_shot "notice-$at")
  [ -z "$notice" ] || geometry=$(e2e_geometry "$notice")
  echo "       notice: ${geometry:-none}; $shot"
  wait "$cleaner" || true
  e2e_check "$at dpi: the notice shows" test -n "$geometry"
  # Its text: yellow on red, and the columns it takes, inside the window with room to spare.
  read -r nl nt nw nh <<<"${geometry:-0 0 1 1}"
  e2e_pixels "$shot" "$nl" "$nt" "$nw" "$nh" | awk -v l="$nl" -v c="${nw}x$nh" '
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
for name in options about; do
  e2e_check "$name at $dpi dpi: every control at its twips place, no text cut" compare "$name"
done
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
