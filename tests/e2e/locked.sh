#!/bin/bash
# Settings the user locked: a place the gauge was dragged to and 位置固定 chosen in one run
# come back in the next, whether tavik.ini beside the program is read-only (the DOS read-only
# attribute, which chmod a-w gives), its folder is read-only, or both are writable. Each run
# ends with 終了(&X). With "unprivileged" the meter runs as the user nobody, on a copy of the
# prefix of its own: root passes the access checks that a user fails.
#   locked.sh BIN_DIR HELPER_DIR [self | unprivileged]
source "$(dirname "$(readlink -f "$0")")/lib.sh"
who=${3:-self}
e2e_init "$1" "$2" "locked-$who" --desktop

# How the meter is started: as this user, or as nobody (setpriv keeps the process id).
E2E_AS=()
user_home=
if [ "$who" = unprivileged ]; then
  [ "$(id -u)" = 0 ] || { echo "       not root: this user is the unprivileged one"; who=self; }
fi
if [ "$who" = unprivileged ]; then
  command -v setpriv >/dev/null || e2e_fatal "setpriv is installed (util-linux)"
  nobody_group=$(id -gn nobody)
  # A real copy: the hard links of the private prefix would change the owner of the original.
  own=$(mktemp -d "${TMPDIR:-/tmp}/tavik-e2e-nobody.XXXXXX")
  tavik_at_exit "e2e_unprivileged_end '$own'"
  e2e_unprivileged_end() {
    (cd / && setpriv --reuid=nobody --regid="$nobody_group" --clear-groups \
      env WINEPREFIX="$1/prefix" HOME="$1/home" wineserver -k) 2>/dev/null || true
    rm -rf "$1"
  }
  cp -a "$WINEPREFIX/." "$own/prefix/"
  # Debian's Wine notes its server's folder in the prefix: the copy needs a server of its own.
  rm -f "$own/prefix/wineserver"
  mkdir -p "$own/home"
  chown -R nobody:"$nobody_group" "$own"
  chown -R nobody:"$nobody_group" "$E2E_DIR"
  export WINEPREFIX="$own/prefix" TAVIK_WINEPREFIX="$own/prefix"
  user_home="$own/home"
  E2E_AS=(setpriv --reuid=nobody --regid="$nobody_group" --clear-groups env HOME="$user_home")
fi

meter_start() {
  (cd "$E2E_DIR" && exec "${E2E_AS[@]}" "$(tavik_wine_loader tavik.exe)" tavik.exe \
    </dev/null >/dev/null 2>&1) &
  E2E_PID=$!
  E2E_METER_PIDS+=("$E2E_PID")
}

# The user's folder of the settings, %APPDATA%\tavik, once Wine has made the user's profile.
appdata_ini() {
  find "$WINEPREFIX/drive_c/users" -maxdepth 5 -ipath '*/appdata/roaming/tavik/tavik.ini' \
    2>/dev/null | head -n 1
}
ini_value_in() { iconv -f CP932 -t UTF-8 "$1" | tr -d '\r' | sed -n "s/^$2=[[:space:]]*//p" | head -n 1; }

# One case: lock, two runs, checks; everything is put back afterwards. "empty-folder" is a
# read-only folder without a settings file: the gauge starts centred.
run_case() {  # name: writable | file | folder | empty-folder
  local name=$1 before="" first="100 100" where left top
  echo "       --- $name ($who)"
  chmod u+w "$E2E_DIR"
  rm -f "$E2E_DIR/tavik.ini"
  find "$WINEPREFIX/drive_c/users" -maxdepth 4 -ipath '*/appdata/roaming/tavik' \
    -exec rm -rf {} + 2>/dev/null || true
  if [ "$name" = empty-folder ]; then
    first="465 337"
  else
    e2e_write_ini Top=100 Left=100
    [ -z "${E2E_AS[*]}" ] || chown nobody "$E2E_DIR/tavik.ini"
    before=$(md5sum <"$E2E_DIR/tavik.ini")
  fi
  case "$name" in
    file) chmod a-w "$E2E_DIR/tavik.ini" ;;
    folder | empty-folder) chmod a-w "$E2E_DIR" ;;
  esac

  meter_start
  if ! e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 60 >/dev/null; then
    e2e_check "$name: the gauge appears" false
    return
  fi
  sleep 0.5
  e2e_check "$name: the first run starts at ($first)" e2e_equal "$(e2e_settled_place)" "$first"
  read -r left top <<<"$first"
  e2e_drag $((left + 47)) $((top + 47)) $((300 - left)) $((200 - top))
  e2e_check "$name: the gauge is dragged to (300, 200)" e2e_equal "$E2E_DROPPED" "300 200"
  e2e_check "$name: 位置固定(&F) is chosen" e2e_choose f
  e2e_check "$name: 終了(&X) is chosen" e2e_choose x
  e2e_check "$name: the first run ends" e2e_wait_end "$E2E_PID" 20

  meter_start
  if ! e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 60 >/dev/null; then
    e2e_check "$name: the gauge appears again" false
    return
  fi
  sleep 0.5
  e2e_check "$name: the next run stands where the last one ended" \
    e2e_equal "$(e2e_settled_place)" "300 200"
  e2e_drag 347 247 -150 -100
  e2e_check "$name: the next run keeps its position fixed" e2e_equal "$E2E_DROPPED" "300 200"
  e2e_check "$name: 終了(&X) ends it again" e2e_choose x
  e2e_check "$name: the next run ends" e2e_wait_end "$E2E_PID" 20

  where=$(appdata_ini)
  [ ! -e "$E2E_DIR/tavik.ini" ] ||
    echo "       beside the program: Left=$(ini_value_in "$E2E_DIR/tavik.ini" Left) Top=$(ini_value_in "$E2E_DIR/tavik.ini" Top)"
  echo "       the user's folder: ${where:-none}"
  case "$name" in
    writable)
      e2e_check "$name: the settings stay beside the program" e2e_equal "$(ini_value_in "$E2E_DIR/tavik.ini" FormFix)" True
      e2e_check "$name: nothing goes to the user's folder" test -z "$where" ;;
    file)
      e2e_check "$name: the read-only file is left as it was" e2e_equal "$(md5sum <"$E2E_DIR/tavik.ini")" "$before"
      e2e_check "$name: the settings go to the user's folder" test -n "$where"
      [ -z "$where" ] || e2e_check "$name: the copy there can be written" \
        e2e_equal "$(ini_value_in "$where" FormFix)" True ;;
    folder)
      # A writable file in a read-only folder takes the save in place (the system's profile
      # functions rewrite it); only a new file would need the folder.
      if [ -n "$where" ]; then
        e2e_check "$name: the user's folder holds the change" e2e_equal "$(ini_value_in "$where" FormFix)" True
      else
        e2e_check "$name: the file beside the program holds the change" \
          e2e_equal "$(ini_value_in "$E2E_DIR/tavik.ini" FormFix)" True
      fi ;;
    empty-folder)
      if [ "$who" = self ]; then
        # Root makes files in a read-only folder: the new file stands beside the program.
        e2e_check "$name: the settings are saved" test -n "$where" -o -s "$E2E_DIR/tavik.ini"
      else
        e2e_check "$name: nothing is made in the read-only folder" test ! -e "$E2E_DIR/tavik.ini"
        e2e_check "$name: the user's folder holds the change" e2e_equal "$(ini_value_in "${where:-/dev/null}" FormFix)" True
      fi ;;
  esac
  chmod u+w "$E2E_DIR" "$E2E_DIR/tavik.ini" 2>/dev/null || true
}

for name in writable file folder empty-folder; do run_case "$name"; done
e2e_finish
