#!/usr/bin/env bash
# Runs the player's journeys (tests/journeys) on a virtual X display with a window manager, as
# a player's desktop shows the windows: placed, framed, activated and stacked by the manager,
# which the offscreen runs of the journeys leave out.
#
#   bash scripts/journeys-xvfb.sh [BUILD_FOLDER]   (default build-san)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-san}"

source scripts/virtual-display.sh
cleanup() {
  stop_virtual_display
  wait 2>/dev/null || true
}
trap cleanup EXIT
start_virtual_display

# A bare X server has no session bus: Qt's accessibility bridge and desktop theme would
# otherwise try to reach one and keep what they set up for the process's life.
export DBUS_SESSION_BUS_ADDRESS="disabled:" QT_ACCESSIBILITY=0 QT_QPA_PLATFORMTHEME=""
# Screenshots of these runs go beside the offscreen ones, in a folder of their own.
export DISPLAY="$vd_display" VZ_JOURNEY_SHOTS_SUFFIX="-xvfb"
cd "$build"
# The journeys mostly wait on the room's pace: twice as many run at once as there are cores,
# but never more than eight. Past that they slow each other down more than they gain, whatever
# the cores: sixteen at once on eight cores took 469 s in all where eight at once took 289 s,
# and steps ran past their limits.
parallel=$((2 * ${VZ_JOBS:-$(nproc)}))
parallel=$((parallel > 8 ? 8 : parallel))
ctest --output-on-failure -j "$parallel" -R '^test_journeys'
