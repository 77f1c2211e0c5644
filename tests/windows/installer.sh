#!/bin/sh
# The installer under Wine, in a fresh prefix of its own:
#  - a silent install gives exactly the files `cmake --install` gives, plus
#    the uninstaller, the Start-menu shortcuts and the entry in the list of
#    programs;
#  - the shortcut "Impressora virtual" starts the virtual printer's window,
#    and the shortcut it replaces is gone, also after an install over an
#    earlier version that made it;
#  - the installed cupomtef starts and makes its first call to the
#    installed driver;
#  - a reinstall replaces the drivers it put there itself;
#  - a silent uninstall leaves nothing of it behind;
#  - an install over a folder holding a DllQ7.dll that is not ours keeps
#    that file, and so does the uninstall.
# INSTALLER_QUICK=1: only the silent install, the installed cupomtef's first
# call and the silent uninstall (each install costs minutes in an emulated
# machine).
# Run on an X display (xvfb-run).
# Usage: installer.sh <Wine loader> <installer.exe> <robot.exe> <build dir>
set -u
wine="$1" installer="$2" robot="$3" build="$4"
work="$(mktemp -d)"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineserver="$(dirname "$(readlink -f "$wine")")/wineserver"
trap '"$wineserver" -k 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
windows() { printf 'Z:%s' "$1" | tr / '\\'; }

folder="$WINEPREFIX/drive_c/Program Files/FiscalPrinterTools"
# Each flavour's menu folder has a name of its own, as CPack was told.
menu_name="$(sed -n 's/^set(CPACK_FISCAL_MENU_FOLDER "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$menu_name"
menu_windows="C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\$menu_name"
quick="${INSTALLER_QUICK:-}"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\FiscalPrinterTools'

install() { "$wine" "$(windows "$installer")" /S && "$wineserver" -w; }
uninstall() { "$wine" "C:\\Program Files\\FiscalPrinterTools\\Uninstall.exe" /S && "$wineserver" -w; }
listing() { (cd "$1" 2>/dev/null && find . -mindepth 1 | sed 's|^\./||' | sort); }
registered() { "$wine" reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1; }

# A prefix made elsewhere may stand in for a new one (the emulated i386
# machine makes one in minutes): a copy is as fresh. Only its registry is
# written to; the rest, Windows' own files, may be links on the same disk.
if [ -n "${WINEPREFIX_TEMPLATE:-}" ]; then
  cp -al "$WINEPREFIX_TEMPLATE" "$WINEPREFIX"
  for hive in "$WINEPREFIX"/*.reg; do
    cp --remove-destination "$WINEPREFIX_TEMPLATE/${hive##*/}" "$hive"
  done
fi
"$wine" wineboot --init >/dev/null 2>&1
"$wineserver" -w

# What the install folder must hold: the install tree, and the uninstaller.
cmake --install "$build" --prefix "$work/tree" >/dev/null
touch "$work/tree/Uninstall.exe"
expected="$(listing "$work/tree")"

echo "- silent install"
install || fail "installer exit status $?"
[ "$(listing "$folder")" = "$expected" ] ||
  fail "installed files:" "$(listing "$folder")" "expected:" "$expected"
shortcuts="$(listing "$menu")"
[ "$shortcuts" = "$(printf '%s\n' Kesta.lnk 'Impressora virtual.lnk' cupomtef.lnk | sort)" ] ||
  fail "Start-menu shortcuts: $shortcuts"
for pair in "cupomtef.lnk:cupomtef.exe" "Kesta.lnk:Kesta.exe" "Impressora virtual.lnk:ImpressoraVirtual.exe"; do
  strings -el "$menu/${pair%%:*}" | grep -qE "C:\\\\Program Files\\\\FiscalPrinterTools\\\\${pair#*:}\$" ||
    fail "${pair%%:*} does not start ${pair#*:}"
done
registered || fail "no uninstaller in the list of programs"

if [ -z "$quick" ]; then
echo "- the window's shortcut starts the window, on the cupomtef folder"
WINEDEBUG=+process "$wine" start "$menu_windows\\Impressora virtual.lnk" 2>"$work/trace"
started=""
for _ in $(seq 300); do
  started="$(grep -a 'CreateProcessInternalW' "$work/trace" | grep -aF 'FiscalPrinterTools\\ImpressoraVirtual.exe')"
  [ -n "$started" ] && break
  sleep 0.1
done
[ -n "$started" ] || fail "the shortcut started no ImpressoraVirtual.exe"
# The window stays open; it would keep the prefix busy.
"$wineserver" -k
"$wineserver" -w

echo "- an install over an earlier one removes its paper shortcut"
touch "$menu/Papel da impressora virtual.lnk"
install || fail "installer exit status $?"
[ ! -e "$menu/Papel da impressora virtual.lnk" ] || fail "the replaced shortcut is still there"
fi

echo "- the installed cupomtef makes its first call to the installed driver"
printf 'click Inicia DLL\nquit\n' > "$work/script"
VIRTUAL_PRINTER_JOURNAL="$(windows "$work/journal.txt")" \
  "$wine" "$(windows "$robot")" "C:\\Program Files\\FiscalPrinterTools\\cupomtef.exe" \
  "Emitindo o Cupom Fiscal com Comprovante TEF" "$(windows "$work/script")" ||
  fail "the robot found the installed cupomtef wanting"
first="$(head -1 "$work/journal.txt" 2>/dev/null | tr -d '\r')"
# Its time of day and process id before it, its steady-clock span after.
echo "$first" | grep -Eq '^([0-9:.]+ [0-9]+ )?DLLQ7_IniciaDriver\("COM1"\) = [0-9]+( \[us [0-9]+-[0-9]+\])?$' ||
  fail "the driver's journal begins with: $first"

if [ -z "$quick" ]; then
echo "- a reinstall replaces a driver of ours"
cp -p "$folder/DllQ7.dll" "$work/ours.dll"
# Changed bytes, the recorded time: still the file this installer put there.
printf 'changed' >> "$folder/DllQ7.dll"
touch -r "$work/ours.dll" "$folder/DllQ7.dll"
install || fail "installer exit status $?"
cmp -s "$work/ours.dll" "$folder/DllQ7.dll" || fail "the reinstall kept its own earlier DllQ7.dll"
fi

echo "- silent uninstall"
uninstall || fail "uninstaller exit status $?"
[ ! -e "$folder" ] || fail "left in the install folder:" "$(listing "$folder")"
[ ! -e "$menu" ] || fail "left in the Start menu:" "$(listing "$menu")"
! registered || fail "still in the list of programs"

[ -n "$quick" ] && { [ $failures -eq 0 ] && echo "installed, ran, uninstalled"; exit $((failures != 0)); }

echo "- a driver that is not ours stays"
mkdir -p "$folder"
printf 'a vendor driver\n' > "$folder/DllQ7.dll"
install || fail "installer exit status $?"
[ "$(cat "$folder/DllQ7.dll")" = "a vendor driver" ] || fail "the vendor's DllQ7.dll was overwritten"
[ -f "$folder/Dllmarv3.dll" ] && [ -f "$folder/cupomtef.exe" ] || fail "the rest was not installed"
uninstall || fail "uninstaller exit status $?"
[ "$(listing "$folder")" = "DllQ7.dll" ] ||
  fail "after the uninstall the folder holds:" "$(listing "$folder")"

[ $failures -eq 0 ] && echo "installed, ran, uninstalled; the vendor's driver stayed"
[ $failures -eq 0 ]
