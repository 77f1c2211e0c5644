# Makes the guest's Wine prefix, run once inside the guest by the maker: a
# fault no handler takes ends the program (no crash dialog), as the tests
# expect. All of it on one display: a prefix whose first programs ran with
# none keeps Wine's stand-in screen of 1024 x 768 for good, too small for
# the designed windows, rather than the display's.
set -e
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
xvfb-run -a sh -c 'set -e
  /usr/lib/wine/wine wineboot --init
  /usr/lib/wine/wine reg add "HKCU\Software\Wine\WineDbg" /v ShowCrashDialog /t REG_DWORD /d 0 /f
  /usr/lib/wine/wineserver -w'
test -d /root/.wine/drive_c/windows
