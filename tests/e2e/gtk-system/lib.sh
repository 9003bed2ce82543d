# Sourced by the native tests of the system side: the native whole-program tests' helpers
# (../gtk/lib.sh: a display of the test's own with openbox, private XDG folders, the meter
# started and closed as the desktop does), and what these need besides.
#   source lib.sh; e2e_init BIN_DIR NAME; E2E_HELPERS: the folder of peakmem
source "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../gtk/lib.sh"

e2e_skip() {  # reason: the test's skip code for ctest
  echo "  SKIP $*"
  exit 77
}

# A field of /proc/meminfo in MiB.
e2e_meminfo_mib() { awk -v f="$1:" '$1 == f { print int($2 / 1024) }' /proc/meminfo; }

# The single-instance lock file of the meters of this test on the display in DISPLAY (":N").
e2e_lock_file() { echo "$XDG_RUNTIME_DIR/Vantel.tavik.MemoryMeter@$DISPLAY.lock"; }
# The processes that hold a flock on the lock file, from /proc/locks (asking by taking the
# lock for a moment would make a meter that starts meanwhile see it held).
e2e_lock_holders() {
  local dev inode id
  read -r dev inode < <(stat -c '%D %i' "$(e2e_lock_file)" 2>/dev/null) || return 0
  id=$(printf '%02x:%02x:%s' $((0x$dev >> 8)) $((0x$dev & 0xff)) "$inode")
  awk -v id="$id" '$2 == "FLOCK" && $6 == id { print $5 }' /proc/locks
}
e2e_lock_held() { [ -n "$(e2e_lock_holders)" ]; }
e2e_wait_lock() {  # held|free [seconds]
  for _ in $(seq 1 $((${2:-10} * 10))); do
    if e2e_lock_held; then [ "$1" = held ] && return 0; else [ "$1" = free ] && return 0; fi
    sleep 0.1
  done
  return 1
}
