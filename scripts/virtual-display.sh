# Sourced by journeys-xvfb.sh and footprint.sh: a virtual X display with a window manager, as a
# player's desktop places, frames, activates and stacks the windows.
#
# start_virtual_display sets vd_display (":N"), vd_xvfb_pid and vd_wm_pid;
# stop_virtual_display ends both. Callers stop it from their own exit trap.

vd_display="" vd_xvfb_pid="" vd_wm_pid=""

start_virtual_display() {
  # A display number nothing else uses.
  local number=99
  while [[ -e "/tmp/.X11-unix/X$number" || -e "/tmp/.X$number-lock" ]]; do
    number=$((number + 1))
  done
  vd_display=":$number"
  Xvfb "$vd_display" -screen 0 1440x900x24 -nolisten tcp >/dev/null 2>&1 &
  vd_xvfb_pid=$!
  for _ in $(seq 1 100); do
    [[ -e "/tmp/.X11-unix/X$number" ]] && break
    sleep 0.1
  done
  DISPLAY="$vd_display" openbox >/dev/null 2>&1 &
  vd_wm_pid=$!
}

stop_virtual_display() {
  [[ -n "$vd_wm_pid" ]] && kill "$vd_wm_pid" 2>/dev/null || true
  [[ -n "$vd_xvfb_pid" ]] && kill "$vd_xvfb_pid" 2>/dev/null || true
  vd_display="" vd_wm_pid="" vd_xvfb_pid=""
}
