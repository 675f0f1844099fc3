#!/usr/bin/env bash
# Start-up of the desktop program to its first painted main window with the demo project open,
# from the moment the process is started: N runs on the offscreen platform (default 10), each
# run's time and the median in milliseconds. Settings and the program's own installation (menu
# entries, file type, icons) go to a temporary home, so that the runs leave the user's alone; the
# first run installs, the later ones find everything in place, as a user's starts do.
# Run: bash bench/window-startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build/release}
runs=${2:-10}
program="$build/src/ui/qrnsolvo"
project="$build/demo/office/project.qrn"
[ -x "$program" ] || { echo "no desktop program at $program (build it first)" >&2; exit 1; }
if [ ! -f "$project" ]; then
  "$build/src/cli/qrnsolvo-cli" demo --out "$build/demo/office" >/dev/null
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
times=()
for ((i = 0; i < runs; i++)); do
  start=$(date +%s%N)
  painted=$(HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run" \
    XDG_DATA_HOME="$home/.local/share" QRNSOLVO_MACHINE_DATA_DIR="$home/machine" \
    QT_QPA_PLATFORM=offscreen \
    QRN_STARTUP_PROBE=1 "$program" "$project" | sed -n 's/^window-painted-ns: //p')
  [ -n "$painted" ] || { echo "run $i: the window was not painted" >&2; exit 1; }
  times+=($(( (painted - start) / 1000000 )))
done
echo "start-up to the painted window, ms: ${times[*]}"
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "median: ${sorted[$(( runs / 2 ))]} ms"
