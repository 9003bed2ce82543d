#!/bin/bash
# The archive as a user gets it: made by CPack from this build, unpacked into a folder whose
# path has blanks and Japanese characters, the meter started from there and closed again
# (its settings file lands beside it), and the cleaner from the archive run once.
#   package.sh BIN_DIR HELPER_DIR BUILD_DIR CPACK VERSION
source "$(dirname "$(readlink -f "$0")")/lib.sh"
build=$3
cpack=$4
version=$5
e2e_init "$1" "$2" package

made="$E2E_DIR/made"
"$cpack" --config "$build/CPackConfig.cmake" -G ZIP -B "$made" >"$E2E_DIR/cpack.log" 2>&1 ||
  { cat "$E2E_DIR/cpack.log"; e2e_fatal "cpack makes the archive"; }
archive=$(find "$made" -maxdepth 1 -name 'tavik-*.zip' | head -n 1)
e2e_check "cpack makes one ZIP archive" test -f "$archive"
# A PE32+ optional header (magic 0x20b) makes a 64-bit build, whose archive says win64.
pe=$(od -An -tu4 -j60 -N4 "$1/tavik.exe" | tr -d ' ')
magic=$(od -An -tx2 -j$((pe + 24)) -N2 "$1/tavik.exe" | tr -d ' ')
if [ "$magic" = 020b ]; then bits=win64; else bits=win32; fi
e2e_check "the archive is named tavik-$version-$bits.zip" \
  e2e_equal "$(basename "$archive")" "tavik-$version-$bits.zip"

place="$E2E_DIR/テスト フォルダ"
mkdir -p "$place"
(cd "$place" && cmake -E tar xf "$archive") || e2e_fatal "the archive unpacks"
top=$(basename "$archive" .zip)
pkg="$place/$top"
listing=$(cd "$pkg" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')
e2e_check "the archive holds one folder $top with the meter, the cleaner and the read-me" \
  e2e_equal "$listing" "readme.txt sorbela.dll tavik.exe "
readme=$(sed 's/\r$//' "$pkg/readme.txt")
e2e_check "the read-me tells in Japanese where the settings go" \
  grep -q 'tavik.exe と同じフォルダーの tavik.ini' <<<"$readme"
e2e_check "the read-me tells in English where the settings go" \
  grep -q 'Settings: tavik.ini beside tavik.exe' <<<"$readme"
e2e_check "the read-me names its version $version" grep -q "^.\{0,3\}tavik $version " <<<"$readme"

# The cleaner from the archive, started from its folder as the meter would start it. The
# test's own Wine server and desktop start first, with a program that only looks for windows:
# the first program of a fresh server can be refused while the server comes up.
e2e_wine "$E2E_HELPERS/closewin.exe" none.exe </dev/null >/dev/null 2>&1 || true
status=0
(cd "$pkg" && exec "$(tavik_wine_loader sorbela.dll)" sorbela.dll -g 8 </dev/null >/dev/null 2>&1) ||
  status=$?
e2e_check "sorbela.dll -g 8 from the archive exits 0" e2e_equal "$status" 0

(cd "$pkg" && exec "$(tavik_wine_loader tavik.exe)" tavik.exe </dev/null >/dev/null 2>&1) &
E2E_PID=$!
E2E_METER_PIDS+=("$E2E_PID")
w=$(e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30) ||
  e2e_fatal "the gauge window of the unpacked meter appears"
e2e_check "the gauge window of the unpacked meter appears" true
read -r _ _ width height < <(e2e_geometry "$w")
e2e_check "the gauge is 95 x 95 pixels" e2e_equal "${width}x${height}" 95x95
e2e_check "no settings file before the meter closes" test ! -e "$pkg/tavik.ini"

e2e_check "the meter closes on its close message" e2e_close_meter "$E2E_PID"
e2e_check "tavik.ini is written in the unpacked folder" test -f "$pkg/tavik.ini"
size=$(iconv -f CP932 -t UTF-8 "$pkg/tavik.ini" 2>/dev/null | tr -d '\r' |
  sed -n 's/^Size[[:space:]]*=[[:space:]]*//p' | head -n 1)
e2e_check "the settings file holds the gauge's size (Size=95)" e2e_equal "$size" 95
e2e_finish
