#!/bin/bash
# check-includes on a small tree of its own: the tree passes as it is, each include added
# against the directions fails and is named by its file and line, each one along them passes.
set -euo pipefail
here="$(dirname "$(readlink -f "$0")")"
check="$here/../check-includes"

work=$(mktemp -d "${TMPDIR:-/tmp}/tavik-includes.XXXXXX")
trap 'rm -rf "$work"' EXIT

put() {  # file, lines...
  local file=$1
  shift
  mkdir -p "$work/tree/$(dirname "$file")"
  printf '%s\n' "$@" >"$work/tree/$file"
}
put platform/types.h '#include <cstdint>'
put platform/window.h '#include "platform/types.h"'
put platform/inifile.cpp '#include <unistd.h>' '#include "platform/window.h"'
put platform/win32/win.h '#include <windows.h>' '#include <commctrl.h>'
put platform/win32/window.cpp '#include "platform/win32/win.h"' '#include "platform/window.h"'
put platform/headless/window.cpp '#include <sys/mman.h>' '#include "platform/window.h"'
put app/state.h '#include <string>' '#include "platform/types.h"'
put gauge/frm_main.h '#include "app/state.h"' '#include "platform/window.h"'
put menu/frm_menu.h '#include "gauge/frm_main.h"'
put options/frm_option.h '#include "gauge/frm_main.h"' '#include "app/state.h"'
put meter/meter.h '#include "gauge/frm_main.h"' '#include "menu/frm_menu.h"' \
  '#include "options/frm_option.h"'
put cleaner/cleaner.h '#include <vector>' '#include "platform/window.h"'
put tests/app/fixture.h '#include <unistd.h>' '#include "platform/headless/headless.h"'
put tests/app/gauge_test.cpp '#include "fixture.h"' '#include "meter/meter.h"' \
  '#include "cleaner/cleaner.h"'
put tests/platform/test_files.h '#include <string>'
put tests/platform/window_test.cpp '#include "platform/window.h"' '#include "test_files.h"'
put tests/platform/support_win32.cpp '#include <windows.h>' '#include "platform/win32/win.h"'
put tests/platform/headless/surface_test.cpp '#include "../test_files.h"' \
  '#include "platform/headless/headless.h"'

failures=0
if ! out=$("$check" "$work/tree" 2>&1); then
  echo "FAIL the clean tree: $out"
  failures=$((failures + 1))
fi

# name | file | the line added | passes (ok) or fails (bad)
cases=(
  "gauge_names_the_meter|gauge/face.cpp|#include \"meter/meter.h\"|bad"
  "lower_layer_names_a_form|app/settings.h|#include \"gauge/frm_main.h\"|bad"
  "gauge_names_the_menu|gauge/frm_main.h|#include \"menu/frm_menu.h\"|bad"
  "menu_names_the_options|menu/frm_menu.cpp|#include \"options/frm_option.h\"|bad"
  "cleaner_names_the_meters_state|cleaner/cleaner.h|#include \"app/state.h\"|bad"
  "form_names_a_backend|options/frm_option.cpp|#include \"platform/win32/win.h\"|bad"
  "form_includes_windows_h|options/frm_option.cpp|#include <windows.h>|bad"
  "windows_h_in_capitals|gauge/face.cpp|#include <Windows.h>|bad"
  "lower_layer_includes_a_toolkit|app/paths.cpp|#include <gtk/gtk.h>|bad"
  "cleaner_includes_posix|cleaner/main.cpp|#include <unistd.h>|bad"
  "spaced_directive|gauge/face.cpp|#  include \"meter/meter.h\"|bad"
  "relative_path_upwards|gauge/face.cpp|#include \"../meter/meter.h\"|bad"
  "portable_platform_names_a_backend|platform/surface.h|#include \"platform/headless/headless.h\"|bad"
  "portable_platform_includes_windows_h|platform/surface.h|#include <windows.h>|bad"
  "headless_names_win32|platform/headless/timer.cpp|#include \"platform/win32/win.h\"|bad"
  "headless_includes_windows_h|platform/headless/timer.cpp|#include <commctrl.h>|bad"
  "win32_names_headless|platform/win32/timer.cpp|#include \"platform/headless/headless.h\"|bad"
  "contract_test_names_a_backend|tests/platform/timer_test.cpp|#include \"platform/headless/headless.h\"|bad"
  "contract_test_includes_windows_h|tests/platform/timer_test.cpp|#include <windows.h>|bad"
  "app_test_names_win32|tests/app/menu_test.cpp|#include \"platform/win32/win.h\"|bad"
  "meter_names_every_form|meter/sampling.cpp|#include \"options/frm_option.h\"|ok"
  "options_names_the_gauge|options/c_common_dlg.cpp|#include \"gauge/frm_main.h\"|ok"
  "win32_includes_the_sdk|platform/win32/timer.cpp|#include <shellapi.h>|ok"
  "headless_includes_posix|platform/headless/timer.cpp|#include <unistd.h>|ok"
  "win32_support_of_the_contract|tests/platform/support_win32.cpp|#include <psapi.h>|ok"
  "form_includes_the_standard_library|menu/frm_menu.cpp|#include <string_view>|ok"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name file line expect <<<"$row"
  rm -rf "$work/case"
  cp -r "$work/tree" "$work/case"
  mkdir -p "$work/case/$(dirname "$file")"
  printf '%s\n' '#include <string>' "$line" >>"$work/case/$file"
  number=$(wc -l <"$work/case/$file")
  status=0
  out=$("$check" "$work/case" 2>&1) || status=$?
  if [ "$expect" = bad ]; then
    if [ "$status" -ne 1 ] || ! grep -q "^$file:$number: " <<<"$out"; then
      echo "FAIL $name: want $file:$number named and exit 1, got exit $status: $out"
      failures=$((failures + 1))
    fi
  elif [ "$status" -ne 0 ]; then
    echo "FAIL $name: want a pass, got exit $status: $out"
    failures=$((failures + 1))
  fi
done

if [ "$failures" -gt 0 ]; then
  echo "check-includes.sh: $failures of $((${#cases[@]} + 1)) failed"
  exit 1
fi
echo "check-includes.sh: all $((${#cases[@]} + 1)) passed"
