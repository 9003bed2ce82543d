#!/bin/bash
# The Debian package as a user gets it: made by CPack from this build, its control data and
# files listed, unpacked by dpkg into a scratch root, and the installed meter and cleaner
# started from there, by root as well: it writes nothing into its folder.
#   package.sh BIN_DIR HELPER_DIR BUILD_DIR CPACK VERSION
source "$(dirname "$(readlink -f "$0")")/lib.sh"
build=$3
cpack=$4
version=$5
E2E_HELPERS=$2
e2e_init "$1" package

made="$E2E_DIR/made"
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$made" >"$E2E_DIR/cpack.log" 2>&1 ||
  { cat "$E2E_DIR/cpack.log"; e2e_fatal "cpack makes the package"; }
arch=$(dpkg --print-architecture)
deb="$made/tavik_${version}_$arch.deb"
e2e_check "cpack makes tavik_${version}_$arch.deb" test -f "$deb"
[ -f "$deb" ] || e2e_fatal "the package exists"

field() { dpkg-deb -f "$deb" "$1"; }
e2e_check "the package is tavik $version" e2e_equal "$(field Package) $(field Version)" "tavik $version"
depends=$(field Depends)
echo "       Depends: $depends"
e2e_check "it depends on the GTK 3 runtime" grep -Eq '(^|, )libgtk-3-0( |,|$)' <<<"$depends"
# Only the GTK runtime and what it stands on (the packages libgtk-3-0 itself depends on, as
# the system that built this one has it), and the C and C++ runtimes.
names() { tr ',|' '\n\n' | sed 's/^ *//; s/[ :].*//' | grep -v '^$' | sort -u; }
gtk_stack=$( { echo libgtk-3-0 libc6 libgcc-s1 libstdc++6 | tr ' ' '\n'
  dpkg-query -W -f='${Depends}' libgtk-3-0 | names; } | sort -u)
fonts="fonts-noto-cjk | fonts-ipafont-gothic"
others=$(names <<<"${depends//$fonts/}" | grep -vxF "$gtk_stack" || true)
e2e_check "and on nothing else" e2e_equal "$others" ""
e2e_check "it depends on a Japanese face: $fonts" grep -qF "$fonts" <<<"$depends"

expected="./usr/bin/tavik -> ../lib/tavik/tavik
./usr/lib/tavik/installed
./usr/lib/tavik/sorbela
./usr/lib/tavik/tavik
./usr/share/applications/example.vantel.tavik.desktop
./usr/share/doc/tavik/changelog.gz
./usr/share/doc/tavik/copyright
./usr/share/icons/hicolor/16x16/apps/tavik.png
./usr/share/icons/hicolor/256x256/apps/tavik.png
./usr/share/icons/hicolor/32x32/apps/tavik.png
./usr/share/icons/hicolor/48x48/apps/tavik.png
./usr/share/man/man1/tavik.1.gz
./usr/share/metainfo/example.vantel.tavik.metainfo.xml"
listing=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' | sort)
echo "$listing" | sed 's/^/       /'
e2e_check "the package holds the programs, the command, the desktop entry, the metadata, the icons and the documents" \
  e2e_equal "$listing" "$expected"
e2e_check "both programs may be run by everyone" \
  test "$(dpkg-deb -c "$deb" | awk '/usr\/lib\/tavik\/(tavik|sorbela)$/ { print $1 }' | sort -u)" = -rwxr-xr-x

root="$E2E_DIR/root"
dpkg -x "$deb" "$root" || e2e_fatal "dpkg unpacks the package"
entry="$root/usr/share/applications/example.vantel.tavik.desktop"
e2e_check "the desktop entry starts the command tavik" grep -qx 'Exec=tavik' "$entry"
e2e_check "the desktop entry names the icon" grep -qx 'Icon=tavik' "$entry"
e2e_check "the desktop entry is an application with a Japanese name" \
  grep -qx 'GenericName\[ja\]=メモリメーター' "$entry"
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'; }
for size in 16 32 48 256; do
  icon="$root/usr/share/icons/hicolor/${size}x$size/apps/tavik.png"
  e2e_check "the ${size}x$size icon is a PNG of that size" e2e_equal "$(png_size "$icon")" "${size}x$size"
done

# The installed cleaner, as the installed meter starts it.
run=$("$E2E_HELPERS/peakmem" "$root/usr/lib/tavik/sorbela" -g 32)
echo "       sorbela -g 32: $run"
e2e_check "the installed cleaner runs and ends with 0" grep -q 'exit=0$' <<<"$run"

# The meter started as a launcher starts the desktop entry: its Exec line, looked up on the
# PATH (the scratch root's usr/bin first). Through the command's link it finds its folder,
# and its cleaner, in usr/lib/tavik.
exec_line=$(sed -n 's/^Exec=//p' "$entry")
# What an earlier version's run by root left beside the program: neither read nor copied.
printf '[Setting]\r\nSize=120\r\n' >"$root/usr/lib/tavik/tavik.ini"
touch -d '1 hour ago' "$root/usr/lib/tavik/tavik.ini"
before=$(cd "$root" && find . -newer "$root/usr/lib/tavik/tavik.ini" | sort)
(cd / && PATH="$root/usr/bin:$PATH" exec $exec_line </dev/null >>"$E2E_DIR/meter.log" 2>&1) &
meter=$!
E2E_METER_PIDS+=("$meter")
e2e_check "the installed meter starts and holds its lock" e2e_wait_lock held
gauge=$(e2e_wait_window "$meter" "$E2E_GAUGE_TITLE" 20) || gauge=
e2e_check "the installed meter shows its gauge" test -n "$gauge"
e2e_check "its program is the one in usr/lib/tavik" \
  e2e_equal "$(readlink "/proc/$meter/exe")" "$root/usr/lib/tavik/tavik"
e2e_check "it closes on the window manager's close (run as user $(id -un))" \
  e2e_close_meter "$meter"
user_ini="$XDG_CONFIG_HOME/tavik/tavik.ini"
e2e_check "it saved its settings in the user's folder, $user_ini" test -f "$user_ini"
e2e_check "with its own size, not the one of the file beside it" \
  grep -q '^Size=95' "$user_ini"
e2e_check "and changed nothing in the scratch root" \
  e2e_equal "$(cd "$root" && find . -newer "$root/usr/lib/tavik/tavik.ini" | sort)" "$before"
e2e_check "the file beside it is as it was" \
  e2e_equal "$(tr -d '\r' <"$root/usr/lib/tavik/tavik.ini")" "$(printf '[Setting]\nSize=120')"

e2e_finish
