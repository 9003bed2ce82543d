#!/bin/bash
# The tip: while another program holds 300 MiB, the pointer rests on the gauge and a tip
# shows beside it with the memory in use (the system's figures, within 64 MB), that program
# first among the five that hold the most, at about 300 MB; it goes when the pointer leaves.
# After a cleaning from the menu its last line tells what the cleaning gave back.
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
(e2e_helper holdmem.exe "$hold" 60 >"$holder_out" 2>&1) &
holder=$!
tavik_at_exit "kill $holder 2>/dev/null || true"
for _ in $(seq 1 200); do
  grep -q '^held' "$holder_out" 2>/dev/null && break
  kill -0 "$holder" 2>/dev/null || break
  sleep 0.1
done
grep -q "^held $hold MiB" "$holder_out" || e2e_fatal "another program holds $hold MiB"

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
meminfo_used() {
  awk '/^MemTotal:/ { t = $2 } /^(MemFree|Buffers|Cached):/ { f += $2 }
       END { printf "%d\n", (t - f) / 1024 + 0.5 }' /proc/meminfo
}
host_out="$E2E_DIR/meminfo.out"
( for _ in $(seq 1 120); do meminfo_used; sleep 0.02; done >"$host_out" ) &
host=$!
sleep 2
e2e_read_tip || true
wait "$host" || true
used_low=$(sort -n "$host_out" | head -n 1)
used_high=$(sort -n "$host_out" | tail -n 1)
total_mb=$(e2e_helper memstat.exe | tr -d '\r' | awk '{ split($0, f, /[ =]/); printf "%d\n", f[2] / 1048576 + 0.5 }')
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

second=${TIP_LINES[1]:-}
e2e_check "the first program is the helper holding $hold MiB" \
  grep -Eq $'^holdmem\\.exe\t[0-9,]+ MB$' <<<"$second"
held_mb=$(mb "$(sed -E 's/.*\t([0-9,]+) MB$/\1/' <<<"$second")")
e2e_check "at about $hold MB ($held_mb)" awk -v m="$held_mb" -v h="$hold" 'BEGIN { exit !(m >= h && m <= h + 64) }'
e2e_check "five programs follow the first line" e2e_equal "${#TIP_LINES[@]}" 6
e2e_check "each program line is a name, a tab and its MB" \
  test "$(printf '%s\n' "${TIP_LINES[@]:1}" | grep -Ecv $'^[^\t]+\t[0-9,]+ MB$')" = 0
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
e2e_check "and it still names the helper first" grep -q '^holdmem\.exe' <<<"${TIP_LINES[1]:-}"

e2e_check "the meter closes on its close message" e2e_close_meter "$E2E_PID"
kill "$holder" 2>/dev/null || true
e2e_finish
