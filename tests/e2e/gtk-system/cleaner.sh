#!/bin/bash
# The native cleaner: its peak resident set (VmHWM, read at its last moment) against the
# size asked, the cap at what the system can back, the out-of-memory mark, exit code 0.
# (Its notice strip: notice.sh.)
#   cleaner.sh BIN_DIR HELPER_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
E2E_HELPERS=$2
e2e_init "$1" cleaner
sorbela="$E2E_DIR/sorbela"

run() {  # arguments... -> "vmhwm_kib=.. oom_score_adj=.. exit=.." in RUN
  RUN=$("$E2E_HELPERS/peakmem" "$sorbela" "$@")
  echo "       sorbela $*: $RUN"
}
field() { sed -n "s/.*\b$1=\([^ ]*\).*/\1/p" <<<"$RUN"; }
between() {  # value low high
  [ "$1" -ge "$2" ] && [ "$1" -le "$3" ] && return 0
  echo "       $1 is not within $2 .. $3"
  return 1
}

total=$(e2e_meminfo_mib MemTotal)
can_back=$(( $(e2e_meminfo_mib MemAvailable) + $(e2e_meminfo_mib SwapFree) - total / 20 ))
size=256
[ "$can_back" -gt $((size * 2)) ] || e2e_skip "the system can back only $can_back MiB"

# What the program holds without a block: its notice, its libraries. A size it cannot back
# is refused, the notice still shows.
refused=$((can_back + total))
run -g "$refused"
base=$(field vmhwm_kib)
e2e_check "a size beyond what the system can back ($refused MiB) ends with 0" \
  e2e_equal "$(field exit)" 0
e2e_check "and commits nothing (peak $base KiB)" between "$base" 1 $((96 * 1024))

# Rows: the arguments (split at ","; the meter passes "-g" and the size apart), the MiB the
# block must add to the peak.
rows=("-g,$size|$size" "-g,0|32" "-g64|64" "-g   48  |48")
for row in "${rows[@]}"; do
  IFS=, read -ra argv <<<"${row%|*}"
  args=${row%|*} mib=${row#*|}
  run "${argv[@]}"
  peak=$(field vmhwm_kib)
  e2e_check "'$args' ends with 0" e2e_equal "$(field exit)" 0
  # Every page of the block is written; the rest is the program's own (a few MiB spread).
  e2e_check "'$args' holds $mib MiB at its peak ($peak KiB)" \
    between "$peak" $((base + mib * 1024 - 4 * 1024)) $((base + mib * 1024 + 16 * 1024))
  e2e_check "'$args' is first in line for the out-of-memory killer" \
    e2e_equal "$(field oom_score_adj)" 1000
done

# Arguments it does not take: it ends at once, commits nothing and leaves its score alone.
own_score=$(cat /proc/$$/oom_score_adj)
for args in "-G,64" "g,64" "" "-g,abc" "-g" "-g,-5" "-g,1x"; do
  IFS=, read -ra argv <<<"$args"
  run "${argv[@]}"
  e2e_check "'$args' ends with 0" e2e_equal "$(field exit)" 0
  e2e_check "'$args' keeps the score it was given" e2e_equal "$(field oom_score_adj)" "$own_score"
  e2e_check "'$args' commits nothing ($(field vmhwm_kib) KiB)" \
    between "$(field vmhwm_kib)" 1 $((base + 8 * 1024))
done

e2e_finish
