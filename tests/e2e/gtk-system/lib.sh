# Sourced by the native (GTK build) whole-program tests of the system side: a private copy
# of the programs with a runtime, settings and home folder of their own, a virtual display,
# and checks that count.
#   source lib.sh; e2e_init BIN_DIR HELPER_DIR NAME [--desktop]
set -euo pipefail

E2E_HERE="$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")"
source "$E2E_HERE/../../../scripts/xvfb"

E2E_GAUGE_TITLE="tavik"
E2E_PRODUCT_TITLE="Vantel メモリメーター"
E2E_PASSED=0
E2E_FAILED=0
E2E_PIDS=()

# --desktop: a display of the test's own with openbox. The programs run from a fresh folder
# with their own XDG folders, so neither a lock nor a settings file of another session (or
# of the user) is seen.
e2e_init() {
  local bin=$1 desktop=0
  E2E_HELPERS=$2
  E2E_NAME=$3
  shift 3
  [ "${1:-}" = --desktop ] && desktop=1
  if [ "$desktop" = 1 ]; then
    TAVIK_XVFB_WM=openbox xvfb_start || e2e_fatal "a display with openbox starts"
  elif [ -z "${DISPLAY:-}" ]; then
    xvfb_start || e2e_fatal "a virtual display starts"
  fi
  E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tavik-gtk-e2e.XXXXXX")
  tavik_at_exit e2e_cleanup
  mkdir -p "$E2E_DIR/bin" "$E2E_DIR/run" "$E2E_DIR/home/.config"
  chmod 700 "$E2E_DIR/run"
  cp "$bin/tavik" "$bin/sorbela" "$E2E_DIR/bin/"
  export XDG_RUNTIME_DIR="$E2E_DIR/run" HOME="$E2E_DIR/home"
  export XDG_CONFIG_HOME="$E2E_DIR/home/.config"
  # Fixed pixel sizes, no accessibility bus to wait for.
  export GDK_SCALE=1 GDK_DPI_SCALE=1 NO_AT_BRIDGE=1 GTK_A11Y=none
  echo "e2e: $E2E_NAME in $E2E_DIR on DISPLAY=$DISPLAY"
}

e2e_cleanup() {
  local pid
  for pid in "${E2E_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  [ -z "${E2E_DIR:-}" ] || rm -rf "$E2E_DIR"
}

e2e_check() {  # description, then a command whose success is the check
  local what=$1
  shift
  if "$@"; then
    echo "  ok   $what"
    E2E_PASSED=$((E2E_PASSED + 1))
  else
    echo "  FAIL $what"
    E2E_FAILED=$((E2E_FAILED + 1))
  fi
}

e2e_equal() {  # got, expected
  [ "$1" = "$2" ] && return 0
  echo "       got      '$1'"
  echo "       expected '$2'"
  return 1
}

e2e_finish() {
  echo "$E2E_NAME: $E2E_PASSED passed, $E2E_FAILED failed"
  [ "$E2E_FAILED" -eq 0 ] && [ "$E2E_PASSED" -gt 0 ]
}

e2e_fatal() {
  echo "  FAIL $*"
  E2E_FAILED=$((E2E_FAILED + 1))
  e2e_finish || true
  exit 1
}

e2e_skip() {  # reason: the test's skip code for ctest
  echo "  SKIP $*"
  exit 77
}

# Starts a copy of the meter from its folder; its process id goes to E2E_PID.
e2e_start_meter() {
  (cd "$E2E_DIR" && exec "$E2E_DIR/bin/tavik" </dev/null >>"$E2E_DIR/meter.log" 2>&1) &
  E2E_PID=$!
  E2E_PIDS+=("$E2E_PID")
}

# Prints the visible X window of a process with that exact title; fails after the timeout.
e2e_wait_window() {  # pid title [seconds]
  local pid=$1 title=$2 timeout=${3:-20} w
  for _ in $(seq 1 $((timeout * 10))); do
    w=$(xdotool search --all --onlyvisible --pid "$pid" --name "^${title}\$" 2>/dev/null |
      head -n 1 || true)
    if [ -n "$w" ]; then
      echo "$w"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits until the process has ended; its exit status goes to E2E_STATUS.
e2e_wait_end() {  # pid [seconds]
  local pid=$1 timeout=${2:-20}
  for _ in $(seq 1 $((timeout * 10))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && return 1
  E2E_STATUS=0
  wait "$pid" 2>/dev/null || E2E_STATUS=$?
  return 0
}

# A field of /proc/meminfo in MiB.
e2e_meminfo_mib() { awk -v f="$1:" '$1 == f { print int($2 / 1024) }' /proc/meminfo; }

# Asks the meter to close as the desktop would (its windows' close message), then waits for
# its end.
e2e_close_meter() {  # pid
  "$E2E_HELPERS/xclose" "$1" || return 1
  e2e_wait_end "$1" 20
}

e2e_geometry() {  # window -> "left top width height"
  xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF }
    END { print x, y, w, h }'
}
