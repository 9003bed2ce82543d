#!/bin/bash
# The tip: the pointer rests on the gauge and a tip shows beside it with the memory in use,
# the system cache and the commit charge (the system's figures of the same moment, within
# 64 MB), the plot of the last minutes and the five programs that hold the most. Another
# program then grows by 300 MiB while the meter runs: it comes first, its change "+3xx" on
# its line. The tip goes when the pointer leaves; after a cleaning from the menu its last
# line tells what the cleaning gave back.
#   tip.sh BIN_DIR HELPER_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init "$1" "$2" tip --desktop
hold=300

e2e_write_ini Left=100 Top=100 IntTim=250 MemClnSZ=64
# The system's hover time, longer than a helper takes to start: the tip waits for it.
hover_ms=1500
e2e_wine reg add 'HKCU\Control Panel\Mouse' /v MouseHoverTime /d "$hover_ms" /f >/dev/null 2>&1 ||
  e2e_fatal "the hover time is set"
holder_out="$E2E_DIR/holdmem.out"
# It runs from before the meter's start and takes its memory when this file comes.
grow_file="$E2E_DIR/grow"
rm -f "$grow_file"
(e2e_helper holdmem.exe "$hold" 90 --after "Z:${grow_file//\//\\}" >"$holder_out" 2>&1) &
holder=$!
tavik_at_exit "kill $holder 2>/dev/null || true"
wait_holder() {  # what it says
  for _ in $(seq 1 200); do
    grep -q "^$1" "$holder_out" 2>/dev/null && return 0
    kill -0 "$holder" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
wait_holder waiting || e2e_fatal "another program runs, holding little"

e2e_start_meter
e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30 >/dev/null || e2e_fatal "the gauge appears"
sleep 0.5

mb() { tr -d , <<<"$1"; }

e2e_check "no tip before the pointer comes" e2e_tip_gone
xdotool mousemove 147 147
rested=$(date +%s%N)
sleep 0.2
early=no
e2e_read_tip && early=yes
waited=$((($(date +%s%N) - rested) / 1000000))
if [ "$waited" -lt $((hover_ms - 200)) ]; then
  e2e_check "no tip after $waited ms: it waits for the system's hover time" e2e_equal "$early" no
else
  echo "       (the helper took $waited ms to look: too late to see the tip still waiting)"
fi
e2e_check "a tip shows once the pointer has rested on the gauge" e2e_wait_tip
# The machine's memory moves while other programs run, by 100 MB within a fraction of a
# second on a busy machine, and Wine answers a program from /proc/meminfo read up to a second
# before (the memory in use is MemTotal less MemFree, Buffers and Cached). So the system's
# figure is read from there every 20 ms, from two seconds before the tip is read until after,
# and the tip's figure must lie within 64 MB of the span.
meminfo_used() {  # the memory in use, and the commit charge as Wine counts it (with swap)
  awk '/^MemTotal:/ { t = $2 } /^(MemFree|Buffers|Cached):/ { f += $2 }
       /^SwapTotal:/ { st = $2 } /^SwapFree:/ { sf = $2 }
       END { printf "%d %d\n", (t - f) / 1024 + 0.5, (t - f + st - sf) / 1024 + 0.5 }' /proc/meminfo
}
host_out="$E2E_DIR/meminfo.out"
( for _ in $(seq 1 120); do meminfo_used; sleep 0.02; done >"$host_out" ) &
host=$!
memstat_mb() {  # field of memstat's line -> MB
  tr -d '\r' <<<"$2" | tr ' ' '\n' | sed -n "s/^$1=//p" | awk '{ printf "%d\n", $1 / 1048576 + 0.5 }'
}
# The cache and the commit charge move as the memory in use does: the system's own figures
# (memstat's) from before the tip's tick until after it is read give the span.
stat_out="$E2E_DIR/memstat.out"
( for _ in $(seq 1 12); do e2e_helper memstat.exe; done >"$stat_out" 2>/dev/null ) &
stats=$!
sleep 2
e2e_read_tip || true
wait "$stats" || true
stat_before=$(head -n 1 "$stat_out")
stat_after=$(tail -n 1 "$stat_out")
wait "$host" || true
used_low=$(cut -d ' ' -f 1 "$host_out" | sort -n | head -n 1)
used_high=$(cut -d ' ' -f 1 "$host_out" | sort -n | tail -n 1)
total_mb=$(memstat_mb total "$stat_before")
shot=$(e2e_shot shown)
printf '       tip %s:\n' "$TIP_RECT"
printf '         %s\n' "${TIP_LINES[@]}"
echo "       screenshot $shot"
echo "       the system meanwhile: $used_low to $used_high of $total_mb MB in use"

first=${TIP_LINES[0]:-}
e2e_check "the first line reads 使用中 used / total MB (usage%), grouped in threes" \
  grep -Eq '^使用中 [0-9]{1,3}(,[0-9]{3})* / [0-9]{1,3}(,[0-9]{3})* MB \([0-9]{1,3}%\)$' <<<"$first"
tip_used=$(mb "$(sed -E 's/^使用中 ([0-9,]+) .*/\1/' <<<"$first")")
tip_total=$(mb "$(sed -E 's/^.* \/ ([0-9,]+) MB.*/\1/' <<<"$first")")
within() {  # figure, low, high: inside [low - 64, high + 64] (low and high in any order)
  awk -v a="$1" -v p="$2" -v q="$3" 'BEGIN {
    lo = p < q ? p : q; hi = p < q ? q : p; exit !(a >= lo - 64 && a <= hi + 64) }'
}
e2e_check "its total is the system's within 64 MB ($tip_total, $total_mb)" \
  within "$tip_total" "$total_mb" "$total_mb"
e2e_check "its memory in use is the system's within 64 MB ($tip_used; $used_low to $used_high)" \
  within "$tip_used" "$used_low" "$used_high"

e2e_check "the second line tells the system cache" \
  grep -Eq '^ｷｬｯｼｭ [0-9]{1,3}(,[0-9]{3})* MB \(空きに含む\)$' <<<"${TIP_LINES[1]:-}"
tip_cache=$(mb "$(sed -E 's/^ｷｬｯｼｭ ([0-9,]+) .*/\1/' <<<"${TIP_LINES[1]:-}")")
e2e_check "the system's own within 64 MB ($tip_cache; $(memstat_mb cache "$stat_before"), $(memstat_mb cache "$stat_after"))" \
  within "$tip_cache" "$(memstat_mb cache "$stat_before")" "$(memstat_mb cache "$stat_after")"
e2e_check "the third the commit charge of the limit" \
  grep -Eq '^ｺﾐｯﾄ [0-9]{1,3}(,[0-9]{3})* / [0-9]{1,3}(,[0-9]{3})* MB \([0-9]{1,3}%\)$' <<<"${TIP_LINES[2]:-}"
tip_charge=$(mb "$(sed -E 's/^ｺﾐｯﾄ ([0-9,]+) .*/\1/' <<<"${TIP_LINES[2]:-}")")
tip_limit=$(mb "$(sed -E 's/^.* \/ ([0-9,]+) MB.*/\1/' <<<"${TIP_LINES[2]:-}")")
charge() { echo $(($(memstat_mb limit "$1") - $(memstat_mb commit "$1"))); }
# memstat's, and those of /proc/meminfo by the same rule every 20 ms meanwhile (Wine answers
# a program from a reading up to a second old, and memstat starts slowly under load).
charges=$({ while read -r line; do charge "$line"; done <"$stat_out"; cut -d ' ' -f 2 "$host_out"; } | sort -n)
charge_low=$(head -n 1 <<<"$charges")
charge_high=$(tail -n 1 <<<"$charges")
e2e_check "its limit is the system's ($tip_limit, $(memstat_mb limit "$stat_before"))" \
  within "$tip_limit" "$(memstat_mb limit "$stat_before")" "$(memstat_mb limit "$stat_after")"
e2e_check "its charge the system's within 64 MB ($tip_charge; $charge_low to $charge_high)" \
  within "$tip_charge" "$charge_low" "$charge_high"
# The head ends where the programs begin (a line with a tab); "ﾒﾓﾘ不足" only while the system
# says memory runs low.
head=0
while [ "$head" -lt "${#TIP_LINES[@]}" ] && [[ ${TIP_LINES[head]} != *$'\t'* ]]; do head=$((head + 1)); done
e2e_check "three or four lines of the memory as a whole" e2e_equal "$((head == 3 || head == 4))" 1
[ "$head" -eq 4 ] && e2e_check "the fourth is the low-memory line" e2e_equal "${TIP_LINES[3]}" "ﾒﾓﾘ不足"
program_line=$'^[^\t]+\t([+-][0-9]{1,3}(,[0-9]{3})* )?[0-9]{1,3}(,[0-9]{3})* MB$'
e2e_check "five programs follow" e2e_equal "$((${#TIP_LINES[@]} - head))" 5
e2e_check "each program line is a name, a tab, its change where it has one and its MB" \
  test "$(printf '%s\n' "${TIP_LINES[@]:head}" | grep -Ecv "$program_line")" = 0
e2e_check "no cleaning line before a cleaning" \
  test "$(printf '%s\n' "${TIP_LINES[@]}" | grep -c '前回')" = 0

# On the screen: beside the gauge (which ends at 195), top-most, light with dark text.
IFS=, read -r tl tt tr tb <<<"$TIP_RECT"
e2e_check "the tip stands right of the gauge, level with its top" e2e_equal "$tl $tt" "199 100"
light=$(e2e_count "$shot" "$tl" "$tt" $((tr - tl)) $((tb - tt)) 'r >= 200 && g >= 200 && b >= 150')
ink=$(e2e_count "$shot" "$tl" "$tt" $((tr - tl)) $((tb - tt)) 'r < 100 && g < 100 && b < 100')
area=$(((tr - tl) * (tb - tt)))
echo "       $light light and $ink dark pixels of $area"
e2e_check "the screenshot shows it, mostly light" e2e_at_least "$light" $((area / 2))
e2e_check "with text on it" e2e_at_least "$ink" 200
# The plot: a frame in a shade 96/255 of the way from the tip's face to its black ink, the
# line of the use inside it in the ink (with shades at its edges), a cleaning's mark upright
# in a deeper shade (160/255).
IFS=' ' read -r face_r face_g face_b < <(e2e_pixels "$shot" $((tl + 2)) $((tt + 2)) 1 1 | awk '{ print $3, $4, $5 }')
shade() {  # share of 255 -> awk condition on r, g, b
  awk -v s="$1" -v r="$face_r" -v g="$face_g" -v b="$face_b" 'BEGIN {
    f = 1 - s / 255; printf "r >= %d && r <= %d && g >= %d && g <= %d && b >= %d && b <= %d\n",
      r * f - 5, r * f + 5, g * f - 5, g * f + 5, b * f - 5, b * f + 5 }'
}
plot_box() {  # screenshot -> "left top right bottom" of the plot's frame: its top and bottom
  # are the rows that hold many pixels of its shade (the text's edges hold a few), inside the
  # tip's border; it runs along them as far as they are dark (a mark may cover its side)
  e2e_pixels "$1" $((tl + 1)) $((tt + 1)) $((tr - tl - 2)) $((tb - tt - 2)) |
    awk -v face="$face_r" "{ x = \$1; y = \$2; r = \$3; g = \$4; b = \$5; dark[x, y] = face - r >= 60 }
      ($(shade 96)) { row[y]++; if (!(y in first) || x < first[y]) first[y] = x }
      END { for (y in row) if (row[y] >= 100) { if (t == \"\" || y < t) t = y; if (y > B) B = y }
            l = first[t]; for (R = l; dark[R + 1, t]; R++) ;
            print l + 0, t + 0, R + 0, B + 0 }"
}
read -r fl ft fr fb < <(plot_box "$shot")
echo "       face $face_r,$face_g,$face_b; plot frame $fl,$ft to $fr,$fb"
e2e_check "the plot's frame is drawn, 160 x 40 at 96 dpi" e2e_equal "$((fr - fl + 1))x$((fb - ft + 1))" 160x40
e2e_check "it stands between the memory as a whole and the programs" \
  e2e_equal "$((ft > tt + 20 && fb < tb - 50))" 1
# A few seconds of samples make a dot (1.5 pixels across) or a short line at the right edge: pixels darker than
# the half-way guide (48 of 255) inside the frame.
plot_ink=$(e2e_count "$shot" $((fl + 1)) $((ft + 1)) $((fr - fl - 1)) $((fb - ft - 1)) \
  "$face_r - r >= 60")
e2e_check "the use of the seconds so far is drawn in it ($plot_ink pixels)" \
  e2e_at_least "$plot_ink" 2

# The helper grows by 300 MiB: once a tick has listed it, its line tells the change.
touch "$grow_file"
wait_holder "held $hold MiB" || e2e_fatal "the helper grows by $hold MiB"
# A tick lists it anew: one during its growth shows part of it, the next the whole.
for _ in $(seq 1 30); do
  e2e_read_tip || true
  grown=$(printf '%s\n' "${TIP_LINES[@]}" | grep '^holdmem\.exe' || true)
  [[ $grown =~ $'\t+'3[0-9][0-9]' ' ]] && break
  sleep 0.1
done
echo "       its line: '$grown'; screenshot $(e2e_shot grown)"
e2e_check "the helper comes first among the programs" grep -q '^holdmem\.exe' <<<"${TIP_LINES[head]:-}"
e2e_check "its line shows the change of +3xx beside its size" \
  grep -Eq $'^holdmem\\.exe\t\\+3[0-9]{2} [0-9,]+ MB$' <<<"$grown"
held_mb=$(mb "$(sed -E 's/.* ([0-9,]+) MB$/\1/' <<<"$grown")")
e2e_check "at about $hold MB ($held_mb)" awk -v m="$held_mb" -v h="$hold" 'BEGIN { exit !(m >= h && m <= h + 64) }'

xdotool mousemove 600 500
e2e_check "the tip goes when the pointer leaves" e2e_tip_gone

# A cleaning from the menu; the press takes the tip away, the menu opens at once.
popup=$(e2e_open_menu) || popup=
e2e_check "the menu opens at once over the gauge" test -n "$popup"
e2e_check "no tip while the menu is open" e2e_tip_gone
sleep 0.2
xdotool key c
e2e_popup_gone "$E2E_PID" 5 || true
! e2e_cleaner_started || e2e_wait_end "$E2E_CLEANER" 60 || true
sleep 1  # a few sampling ticks
xdotool mousemove 600 500
sleep 0.2
xdotool mousemove 150 150
e2e_check "the tip shows again after the cleaning" e2e_wait_tip
sleep 0.3
e2e_read_tip || true
after=$(e2e_shot cleaned)
last=${TIP_LINES[-1]:-}
echo "       last line: '$last'; screenshot $after"
e2e_check "its last line tells what the cleaning gave back, signed, with the time" \
  grep -Eq '^前回のｸﾘｰﾆﾝｸﾞ [+-][0-9]{1,3}(,[0-9]{3})* MB \([0-2][0-9]:[0-5][0-9]\)$' <<<"$last"
e2e_check "and it still names the helper first" grep -q '^holdmem\.exe' <<<"${TIP_LINES[head]:-}"
read -r fl ft fr fb < <(plot_box "$after")
echo "       plot frame $fl,$ft to $fr,$fb"
# The newest moment is at the right edge: the mark may stand on the frame's right side, and
# may share its shade between two columns. Either way two neighbouring columns together are
# darker than the frame alone (96 of 255) by the mark's share, from top to bottom.
mark_column=$(e2e_pixels "$after" "$fl" "$ft" $((fr - fl + 1)) $((fb - ft + 1)) |
  awk -v face="$face_r" '{ d[$1, $2] = face - $3; if ($1 > R) R = $1; rows[$2] = 1 }
    END { m = 0
      for (x = '"$fl"'; x < R; x++) { n = 0
        for (y in rows) if (d[x, y] + d[x + 1, y] >= face * 130 / 255) n++
        if (n > m) m = n }
      print m }')
e2e_check "the plot marks the cleaning upright ($mark_column pixels in one column)" \
  e2e_at_least "$mark_column" 30

e2e_check "the meter closes on its close message" e2e_close_meter "$E2E_PID"
kill "$holder" 2>/dev/null || true
e2e_finish
