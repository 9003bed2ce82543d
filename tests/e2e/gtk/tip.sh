#!/bin/bash
# The hover tip: resting the pointer on the gauge shows a tip beside it, inside the work
# area and above it, tall enough for the memory line and the five programs; it goes when the
# pointer leaves the gauge or a button is pressed on it. Its text (the window's title) tells
# the cache and the swap as /proc/meminfo does at the same moment, the pressure where the
# system has the file, a plot of the use, and a helper that grows by 300 MiB while the meter
# runs with "+3xx" on its line.
#   tip.sh BIN_DIR HELPER_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
area=16,20,992,720
helpers=$2
e2e_init "$1" tip --work-area "$area"
hold=300
grow_file="$E2E_DIR/grow"
"$helpers/memhold" "$hold" --after "$grow_file" >"$E2E_DIR/memhold.out" 2>&1 &
holder=$!
tavik_at_exit "kill $holder 2>/dev/null || true"
wait_holder() {  # what it says
  for _ in $(seq 1 100); do
    grep -q "^$1" "$E2E_DIR/memhold.out" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
wait_holder waiting || e2e_fatal "another program runs, holding little"

# The tip's text: its window's title, lines split at "\n".
read_tip() {  # window
  local title
  title=$(xprop -id "$1" -notype _NET_WM_NAME 2>/dev/null | sed -E 's/^_NET_WM_NAME = "(.*)"$/\1/')
  mapfile -t TIP_LINES < <(printf '%b\n' "${title//\\\"/\"}")
}
mb() { tr -d , <<<"$1"; }
within() {  # figure, low, high: inside [low - 64, high + 64]
  awk -v a="$1" -v p="$2" -v q="$3" 'BEGIN {
    lo = p < q ? p : q; hi = p < q ? q : p; exit !(a >= lo - 64 && a <= hi + 64) }'
}
# The cache and swap of /proc/meminfo every 20 ms, from a second before the tip is read.
meminfo_figures() {
  awk '/^(Buffers|Cached|SReclaimable):/ { c += $2 } /^Shmem:/ { s = $2 }
       /^SwapTotal:/ { st = $2 } /^SwapFree:/ { sf = $2 }
       END { printf "%d %d %d\n", (c - s) / 1024 + 0.5, (st - sf) / 1024 + 0.5, st / 1024 + 0.5 }' /proc/meminfo
}
check_text() {  # window
  local out="$E2E_DIR/meminfo.out" host
  ( for _ in $(seq 1 75); do meminfo_figures; sleep 0.02; done >"$out" ) &
  host=$!
  sleep 1
  read_tip "$1"
  wait "$host" || true
  printf '         %s\n' "${TIP_LINES[@]}"
  e2e_check "the tip's text is its first line and more" \
    grep -Eq '^使用中 [0-9,]+ / [0-9,]+ MB \([0-9]{1,3}%\)$' <<<"${TIP_LINES[0]:-}"
  e2e_check "the second line tells the cache" \
    grep -Eq '^ｷｬｯｼｭ [0-9]{1,3}(,[0-9]{3})* MB \(空きに含む\)$' <<<"${TIP_LINES[1]:-}"
  local cache low high
  cache=$(mb "$(sed -E 's/^ｷｬｯｼｭ ([0-9,]+) .*/\1/' <<<"${TIP_LINES[1]:-}")")
  low=$(cut -d ' ' -f 1 "$out" | sort -n | head -n 1)
  high=$(cut -d ' ' -f 1 "$out" | sort -n | tail -n 1)
  e2e_check "as /proc/meminfo counts it, within 64 MB ($cache; $low to $high)" within "$cache" "$low" "$high"
  local swap_total
  swap_total=$(cut -d ' ' -f 3 "$out" | head -n 1)
  if [ "$swap_total" = 0 ]; then
    e2e_check "the third says there is no swap" e2e_equal "${TIP_LINES[2]:-}" "ｽﾜｯﾌﾟ なし"
  else
    e2e_check "the third tells the swap in use" \
      grep -Eq '^ｽﾜｯﾌﾟ [0-9,]+ / [0-9,]+ MB \([0-9]{1,3}%\)$' <<<"${TIP_LINES[2]:-}"
    local used
    used=$(mb "$(sed -E 's/^ｽﾜｯﾌﾟ ([0-9,]+) .*/\1/' <<<"${TIP_LINES[2]:-}")")
    low=$(cut -d ' ' -f 2 "$out" | sort -n | head -n 1)
    high=$(cut -d ' ' -f 2 "$out" | sort -n | tail -n 1)
    e2e_check "as /proc/meminfo counts it, within 64 MB ($used; $low to $high)" within "$used" "$low" "$high"
  fi
  if [ -r /proc/pressure/memory ]; then
    e2e_check "the fourth tells the pressure of the last 10 s" \
      grep -Eq '^圧迫 [0-9]+\.[0-9]% \(10秒\)$' <<<"${TIP_LINES[3]:-}"
  else
    e2e_check "no pressure line without /proc/pressure/memory" \
      test "$(printf '%s\n' "${TIP_LINES[@]}" | grep -c '^圧迫')" = 0
  fi
}
# The plot: a frame in a shade 96/255 of the way from the face (255,255,225) to the black ink
# (159,159,141), 160 x 40 pixels at 100 % and twice that at 200 %, with the use inside it.
check_plot() {  # screenshot left top width height
  local box fl ft fr fb ink
  box=$(e2e_pixels "$1" $(($2 + 1)) $(($3 + 1)) $(($4 - 2)) $(($5 - 2)) |
    awk '{ x = $1; y = $2; r = $3; g = $4; b = $5 }
      (r >= 155 && r <= 163 && g >= 155 && g <= 163 && b >= 137 && b <= 145) {
        row[y]++; if (!(y in first) || x < first[y]) first[y] = x; if (x > last[y]) last[y] = x }
      END { for (y in row) if (row[y] >= 100) { if (t == "" || y < t) t = y; if (y > B) B = y }
            print first[t] + 0, t + 0, last[t] + 0, B + 0 }')
  read -r fl ft fr fb <<<"$box"
  echo "       plot frame $fl,$ft to $fr,$fb"
  e2e_check "the plot's frame is drawn, $((160 * E2E_SCALE)) x $((40 * E2E_SCALE))" \
    e2e_equal "$((fr - fl + 1))x$((fb - ft + 1))" "$((160 * E2E_SCALE))x$((40 * E2E_SCALE))"
  ink=$(e2e_count "$1" $((fl + E2E_SCALE)) $((ft + E2E_SCALE)) $((fr - fl + 1 - 2 * E2E_SCALE)) \
    $((fb - ft + 1 - 2 * E2E_SCALE)) 'r < 195')
  e2e_check "the use of the seconds so far is drawn in it ($ink pixels)" e2e_at_least "$ink" 2
}

# The gauge in the bottom right corner of the work area: the tip must turn inwards.
e2e_write_ini Left=13455 Top=9375
e2e_start_meter
gauge=$(e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 20) || e2e_fatal "the gauge appears"
sleep 0.5
read -r gl gt gw gh < <(e2e_geometry "$gauge")
echo "       gauge at $gl,$gt ${gw}x$gh"
xdotool mousemove $((gl + gw / 2)) $((gt + gh / 2))
sleep 0.1
xdotool mousemove $((gl + gw / 2 + 1)) $((gt + gh / 2))
tip=$(e2e_popup "$E2E_PID" 5) || true
e2e_check "resting on the gauge shows the tip" test -n "$tip"
if [ -n "$tip" ]; then
  read -r tl tt tw th < <(e2e_geometry "$tip")
  echo "       tip at $tl,$tt ${tw}x$th; screenshot $(e2e_shot tip)"
  IFS=, read -r al at ar ab <<<"$area"
  e2e_check "the tip lies inside the work area" \
    e2e_equal "$((tl >= al && tt >= at && tl + tw <= ar && tt + th <= ab))" 1
  e2e_check "it does not cover the gauge's centre" \
    e2e_equal "$((gl + gw / 2 < tl || gl + gw / 2 >= tl + tw || gt + gh / 2 < tt || gt + gh / 2 >= tt + th))" 1
  e2e_check "it is tall enough for six lines" e2e_at_least "$th" 60
  shot=$(e2e_shot tip-text)
  e2e_check "it shows dark text on its light face" \
    e2e_at_least "$(e2e_count "$shot" $((tl + 2)) $((tt + 2)) $((tw - 4)) $((th - 4)) 'r < 90 && g < 90 && b < 90')" 100
  check_text "$tip"
  check_plot "$shot" "$tl" "$tt" "$tw" "$th"
  # The helper grows by 300 MiB: once a tick has listed it, its line tells the change.
  touch "$grow_file"
  wait_holder held || e2e_fatal "the helper grows by $hold MiB"
  # A tick lists it anew: one during its growth shows part of it, the next the whole.
  for _ in $(seq 1 30); do
    read_tip "$tip"
    grown=$(printf '%s\n' "${TIP_LINES[@]}" | grep '^memhold' || true)
    [[ $grown =~ $'\t+'3[0-9][0-9]' ' ]] && break
    sleep 0.1
  done
  e2e_check "the tip is still shown" grep -q 'IsViewable' < <(xwininfo -id "$tip")
  echo "       its line: '$grown'; screenshot $(e2e_shot tip-grown)"
  e2e_check "the helper's line shows the change of +3xx beside its size" \
    grep -Eq $'^memhold\t\\+3[0-9]{2} [0-9,]+ MB$' <<<"$grown"
fi
xdotool mousemove 100 100
e2e_check "leaving the gauge hides the tip" e2e_popup_gone "$E2E_PID" 5

xdotool mousemove $((gl + gw / 2)) $((gt + gh / 2))
sleep 0.1
xdotool mousemove $((gl + gw / 2 + 1)) $((gt + gh / 2))
e2e_check "resting again shows it again" e2e_popup "$E2E_PID" 5 >/dev/null
xdotool mousedown 1
e2e_check "a press on the gauge hides it" e2e_popup_gone "$E2E_PID" 5
xdotool mouseup 1
sleep 0.5
e2e_check "the meter closes" e2e_close_meter "$E2E_PID"
kill "$holder" 2>/dev/null || true
e2e_finish
