#!/usr/bin/env bash
# The installed programs start from their menu entries and use the stand-in
# drivers installed beside them; the taps installed with them journal their
# calls.
#
#   installed_start.sh prefix <build dir> <robot>
#       cmake --install into a fresh folder, then check it there.
#   installed_start.sh package <.deb> <robot>
#       apt-get install the package on this machine, check it, and remove
#       it again with whatever its installation pulled in. One run at a time.
set -euo pipefail
mode="$1"
robot="$3"
work="$(mktemp -d)"
cleanups=("rm -rf '$work'")
# Undone last first.
trap 'for ((i = ${#cleanups[@]} - 1; i >= 0; i--)); do eval "${cleanups[i]}"; done' EXIT

# <entry> <library> <call> <program>: the entry's program reaches <call> in
# <library>, and with no setting its driver journals into the user's own
# folder for <program> (the executable's name, whatever the command's).
programs=(cupomtef.desktop:libDllQ7.so:DLLQ7_EncerraDriver:cupomtef
          kesta.desktop:libDllmarv3.so:FinalizaDLL:Kesta)

# The virtual printer's window, which calls no driver: its entry, and what
# it opens its window on (the folder the first program above printed in).
window_entry=impressora-virtual.desktop

# check_entry <prefix> <entry>: the entry valid, its icon in every hicolor
# size; sets `exec` to its command without its field codes.
check_entry() {
  local prefix="$1" entry="$2" applications="$1/share/applications"
  desktop-file-validate "$applications/$entry"
  local icon
  icon="$(sed -n 's/^Icon=//p' "$applications/$entry")"
  for size in 16 32 48 64 128 256; do
    local png="$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png"
    file "$png" | grep -q "PNG image data, $size x $size" || {
      echo "$entry: no $size-pixel icon at $png"; exit 1; }
  done
  exec="$(sed -n 's/^Exec=//p' "$applications/$entry" | sed 's/ *%[a-zA-Z]//g')"
}

# check_installed <prefix>: every entry valid, its icon in every hicolor size,
# and its Exec command (found on PATH, as a menu would) starts the program
# to its window, which then calls the driver installed beside it.
check_installed() {
  local prefix="$1" applications="$1/share/applications" appdir="$1/lib/fiscal-printer-tools"
  printf 'click Button2\nquit\n' >"$work/script"
  local exec
  for program in "${programs[@]}"; do
    IFS=: read -r entry library call executable <<<"$program"
    check_entry "$prefix" "$entry"
    local words
    read -r -a words <<<"$exec"
    local name="${entry%.desktop}"
    # run_entry <run> <variable=value>...: the Exec command, as a menu starts
    # it, with the robot's script and those settings; its log and errors
    # are named after the run.
    run_entry() {
      local run="$1"; shift
      env -u LD_LIBRARY_PATH -u VIRTUAL_PRINTER_TAPE -u VIRTUAL_PRINTER_JOURNAL \
        -u VIRTUAL_PRINTER_STATE -u VIRTUAL_PRINTER_CONTROL PATH="$prefix/bin:$PATH" QT_QPA_PLATFORM=offscreen \
        LD_PRELOAD="$robot" ROBOT_SCRIPT="$work/script" ROBOT_LOG="$work/$run.log" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
        "$@" "${words[@]}" 2>"$work/$run.err" || {
        echo "$entry: '$exec' did not run ($run):"; cat "$work/$run.err"; exit 1; }
    }
    # LD_DEBUG names every library the loader starts, with its full path.
    run_entry "$name" XDG_STATE_HOME="$work/state" \
      LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/$name.ld"
    local journal="$work/state/fiscal-printer-tools/$executable/journal.txt"
    # A line may start with the time of day and process id its call began at.
    if ! grep -Eq "^([0-9:.]+ [0-9]+ )?$call\(" "$journal" 2>/dev/null; then
      echo "$entry: the program did not reach its driver: expected a $call line in $journal:"
      cat "$journal" 2>/dev/null || echo "(none)"
      exit 1
    fi
    if ! cat "$work/$name.ld".* | grep -q "calling init: $appdir/$library\$"; then
      echo "$entry: $library was not loaded from $appdir; the loader started:"
      cat "$work/$name.ld".* | grep 'calling init:' || true
      exit 1
    fi
    echo "$entry: '$exec' opened its window and called $call in $appdir/$library"
    # The tap installed in tap/ beside them, in front of the installed driver.
    run_entry "$name.tapped" XDG_STATE_HOME="$work/state" \
      LD_LIBRARY_PATH="$appdir/tap" DRIVER_TAP_TARGET="$appdir/$library" \
      DRIVER_TAP_JOURNAL="$work/$name.tap"
    if ! grep -q " $call(.*) = [0-9-]* \[[0-9.]* ms\]\$" "$work/$name.tap" 2>/dev/null; then
      echo "$entry: $appdir/tap/$library did not journal a returned $call; its journal:"
      cat "$work/$name.tap" 2>/dev/null || echo "(none)"
      exit 1
    fi
    echo "$entry: the tap in $appdir/tap journalled $call"
  done

  # The window on the first program's folder, through the drivers' settings.
  check_entry "$prefix" "$window_entry"
  local words folder
  read -r -a words <<<"$exec"
  IFS=: read -r _ _ _ executable <<<"${programs[0]}"
  folder="$work/state/fiscal-printer-tools/$executable"
  env -u LD_LIBRARY_PATH PATH="$prefix/bin:$PATH" QT_QPA_PLATFORM=offscreen \
    LD_PRELOAD="$robot" ROBOT_PAINTED="$work/window.painted" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    VIRTUAL_PRINTER_TAPE="$folder/tape.txt" VIRTUAL_PRINTER_JOURNAL="$folder/journal.txt" \
    VIRTUAL_PRINTER_STATE="$folder/state.txt" VIRTUAL_PRINTER_CONTROL="$folder/control" \
    "${words[@]}" 2>"$work/window.err" || {
    echo "$window_entry: '$exec' did not run:"; cat "$work/window.err"; exit 1; }
  [ -s "$work/window.painted" ] || {
    echo "$window_entry: '$exec' never painted its window:"; cat "$work/window.err"; exit 1; }
  echo "$window_entry: '$exec' opened its window on $folder"

  # The command line, found on PATH, on the same folder.
  env -u LD_LIBRARY_PATH -u QT_QPA_PLATFORM PATH="$prefix/bin:$PATH" \
    virtual-printer --printer "$folder" status --json >"$work/status.json" 2>"$work/status.err" || {
    echo "virtual-printer status did not run:"; cat "$work/status.err"; exit 1; }
  grep -q '"calls":[1-9]' "$work/status.json" || {
    echo "virtual-printer status saw no call in $folder:"; cat "$work/status.json"; exit 1; }
  echo "virtual-printer: status read $folder"
  # Its pictures, from the module installed beside it, with no display.
  mkdir -p "$work/paper"
  printf 'CUPOM FISCAL\n' >"$work/paper/tape.txt"
  env -u LD_LIBRARY_PATH -u QT_QPA_PLATFORM -u DISPLAY PATH="$prefix/bin:$PATH" \
    virtual-printer --printer "$work/paper" tape --output "$work/paper.png" 2>"$work/paper.err" &&
    file "$work/paper.png" | grep -q "PNG image data" || {
    echo "virtual-printer tape drew no picture:"; cat "$work/paper.err"; exit 1; }
  echo "virtual-printer: tape drew its picture"
}

case "$mode" in
  prefix)
    cmake --install "$2" --prefix "$work/prefix" >/dev/null
    check_installed "$work/prefix"
    ;;
  package)
    deb="$(realpath "$2")"
    package="$(dpkg-deb -f "$deb" Package)"
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    exec 9>"/tmp/$package-package-test.lock"
    flock 9
    if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      echo "$package is already installed on this machine; not replacing it: package test skipped"
      exit 0
    fi
    # Readable by apt's unprivileged download user.
    chmod 755 "$work"
    cp "$deb" "$work/"
    chmod 644 "$work/$(basename "$deb")"
    dpkg-query -W -f='${Package}\n' | sort >"$work/before"
    cleanups+=("remove_installed")
    remove_installed() {
      dpkg-query -W -f='${Package}\n' | sort >"$work/after"
      local added
      mapfile -t added < <(comm -13 "$work/before" "$work/after")
      [ ${#added[@]} -eq 0 ] ||
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q "${added[@]}" >"$work/purge.log" 2>&1 ||
        { echo "removing ${added[*]} failed:"; cat "$work/purge.log"; }
    }
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get install -y -q --no-install-recommends "$work/$(basename "$deb")" >"$work/install.log" 2>&1 || {
      echo "apt-get install of $deb failed:"; cat "$work/install.log"; exit 1; }
    check_installed /usr
    ;;
  *)
    echo "usage: $0 prefix <build dir> <robot> | package <.deb> <robot>" >&2
    exit 2
    ;;
esac
