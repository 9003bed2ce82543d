# Sourced by the end-to-end tests: a private copy of the programs, Wine on a display, the
# meter's windows found through X, screenshots and pixel probes, and checks that count.
#   source lib.sh; e2e_init BIN_DIR HELPER_DIR NAME
set -euo pipefail

E2E_HERE="$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")"
E2E_SCRIPTS="$E2E_HERE/../../scripts"
source "$E2E_SCRIPTS/wine-env"
source "$E2E_SCRIPTS/xvfb"

# Window titles of the meter.
E2E_GAUGE_TITLE="${E2E_GAUGE_TITLE:-tavik}"
E2E_PRODUCT_TITLE="Vantel メモリメーター"

E2E_PASSED=0
E2E_FAILED=0
E2E_METER_PIDS=()

# The programs run from a fresh folder of their own, so tavik.ini never leaks between tests.
e2e_init() {
  local bin=$1
  E2E_HELPERS=$2
  E2E_NAME=$3
  [ -f "$WINEPREFIX/.tavik-prefix" ] || e2e_fatal "the Wine prefix $WINEPREFIX is ready (scripts/wine-prefix)"
  [ -n "${DISPLAY:-}" ] || xvfb_start
  E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tavik-e2e.XXXXXX")
  tavik_at_exit e2e_cleanup
  cp "$bin/tavik.exe" "$bin/sorbela.dll" "$E2E_DIR/"
  E2E_SHOTS="${E2E_SHOTS:-$PWD/e2e-shots}"
  mkdir -p "$E2E_SHOTS"
  echo "e2e: $E2E_NAME in $E2E_DIR on DISPLAY=$DISPLAY"
}

# Runs a Windows program in the loader of its kind, so that $! is the program's process.
e2e_wine() { "$(tavik_wine_loader "$1")" "$@"; }

e2e_cleanup() {
  local pid
  [ -n "${E2E_DIR:-}" ] || return 0
  for pid in "${E2E_METER_PIDS[@]}"; do
    if kill -0 "$pid" 2>/dev/null; then
      e2e_wine "$E2E_HELPERS/closewin.exe" tavik.exe --wait 10 >/dev/null 2>&1 || true
      kill "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$E2E_DIR"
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

# Starts a copy of the meter; its process id goes to E2E_PID.
e2e_start_meter() {
  (cd "$E2E_DIR" && exec "$(tavik_wine_loader tavik.exe)" tavik.exe </dev/null >/dev/null 2>&1) &
  E2E_PID=$!
  E2E_METER_PIDS+=("$E2E_PID")
}

# Prints the X window of a process with that exact title once it is visible; fails after
# the timeout (seconds).
e2e_wait_window() {
  local pid=$1 title=$2 timeout=${3:-20} w
  local tries=$((timeout * 10))
  for _ in $(seq 1 "$tries"); do
    w=$(xdotool search --all --onlyvisible --pid "$pid" --name "^${title}\$" 2>/dev/null | head -n 1 || true)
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
e2e_wait_end() {
  local pid=$1 timeout=${2:-20}
  for _ in $(seq 1 $((timeout * 10))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    return 1
  fi
  E2E_STATUS=0
  wait "$pid" 2>/dev/null || E2E_STATUS=$?
  return 0
}

# Asks the meter to close as the system would (its close message), then waits for its end.
e2e_close_meter() {
  local pid=$1
  e2e_wine "$E2E_HELPERS/closewin.exe" tavik.exe --wait 20 </dev/null >/dev/null 2>&1 || return 1
  e2e_wait_end "$pid" 20
}

e2e_geometry() {  # window -> "left top width height"
  xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF }
    END { print x, y, w, h }'
}

e2e_shot() {  # name -> path of a PNG of the whole screen
  local file="$E2E_SHOTS/$E2E_NAME-$1.png"
  import -window root "$file"
  echo "$file"
}

# The pixels of a rectangle as lines "x y r g b" in screen coordinates.
e2e_pixels() {  # file left top width height
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 rgb:- |
    od -An -v -tu1 -w3 |
    awk -v l="$2" -v t="$3" -v w="$4" '
      NF == 3 { i = NR - 1; print l + i % w, t + int(i / w), $1, $2, $3 }'
}

e2e_pixel() {  # file x y -> "r g b"
  e2e_pixels "$1" "$2" "$3" 1 1 | awk '{ print $3, $4, $5 }'
}

# Counts the pixels of a rectangle for which an awk condition on x, y, r, g, b holds; extra
# arguments name=value become awk variables.
e2e_count() {  # file left top width height condition [name=value...]
  local file=$1 l=$2 t=$3 w=$4 h=$5 cond=$6
  shift 6
  local vars=() v
  for v in "$@"; do vars+=(-v "$v"); done
  e2e_pixels "$file" "$l" "$t" "$w" "$h" |
    awk "${vars[@]}" "{ x = \$1; y = \$2; r = \$3; g = \$4; b = \$5 } ($cond) { n++ } END { print n + 0 }"
}

# True when the process is running, as a check.
e2e_running() { kill -0 "$1" 2>/dev/null; }
e2e_equal() { [ "$1" = "$2" ] || { echo "       got '$1', expected '$2'"; return 1; }; }
e2e_at_least() { [ "$1" -ge "$2" ] || { echo "       got $1, expected at least $2"; return 1; }; }
