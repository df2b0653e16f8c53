#!/usr/bin/env bash
# What the client costs the machine for each open table: the release build of the client (its
# own main function with the journey driver linked in) at the local room, as scripts/run.sh
# starts them, the driver logging in and opening 0, 1, 4 and 8 tables, seated at half of them.
# At each step, after a settling pause, it measures for --seconds (60 by default):
#   cpu %     the client's user + system time as a share of one core
#   wake/s    the client's threads' context switches per second (each a sleep ended)
#   rss, pss  the client's resident and proportional memory, MB
#   +web      the same with the web engine's processes the client started
#   web cpu % the web engine's processes' share of one core
# offscreen and on a virtual X display with a window manager (Xvfb, openbox). Run by hand,
# never by CI: its figures depend on the machine.
#
#   bash scripts/footprint.sh [--seconds N] [--offscreen | --xvfb] [--profile] [--hidden]
#                             [--paints] [--build DIR]
#
# --hidden measures the 1 and 4 table steps twice more: every table minimised ("min"), then the
# tables restored under the maximised lobby ("covered"); the lobby is restored after.
# --profile samples the client at the four-table step for as long again, with perf when it is
# on the PATH (its report goes beside the figures), and reads the threads' own times from /proc.
# --paints has the driver count each table view's repaints by what changed in its scene (a move
# clock, an animation's frame, a picture, a text, nothing of the scene), the timer events by what
# receives them and each window's compositions; the counts go below the figures. The counting
# costs time of its own: take the figures from a run without it.
# --build names another build folder (build-san, say, to try the script; its figures are not
# the release build's). The figures go to <build>/footprint/<mode>.txt; each run keeps its
# folder under <build>/runs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/virtual-display.sh

seconds=60
modes=(offscreen xvfb)
profile=0
hidden=0
paints=0
build=build
while [[ $# -gt 0 ]]; do
  case "$1" in
    --seconds)
      seconds="${2:?--seconds needs a number}"
      shift 2
      ;;
    --offscreen) modes=(offscreen); shift ;;
    --xvfb) modes=(xvfb); shift ;;
    --profile) profile=1; shift ;;
    --hidden) hidden=1; shift ;;
    --paints) paints=1; shift ;;
    --build)
      build="${2:?--build needs a folder}"
      shift 2
      ;;
    *)
      echo "usage: bash scripts/footprint.sh [--seconds N] [--offscreen | --xvfb] [--profile]" \
        "[--hidden] [--paints] [--build DIR]" >&2
      exit 2
      ;;
  esac
done
[[ "$seconds" =~ ^[0-9]+$ && "$seconds" -gt 0 ]] || { echo "footprint: bad --seconds" >&2; exit 2; }

bash scripts/install-deps.sh
[[ -f "$build/CMakeCache.txt" ]] ||
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "${VZ_JOBS:-$(nproc)}" --target journey_client Loader localroom base_skin

hz="$(getconf CLK_TCK)"
mkdir -p "$build/runs" "$build/footprint"
room_dir="$build/localroom"
"./$build/tests/localroom/localroom" --folder "$room_dir" --certificates-only >/dev/null

# --- what /proc says of a process and the web engine's processes under it ---

# User + system clock ticks of the process.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
# Context switches of all its threads.
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(non)?voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'
}
rss_kb() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
pss_kb() { awk '/^Pss:/ { print $2 }' "/proc/$1/smaps_rollup" 2>/dev/null || echo 0; }
# Every process below the client (the web engine's).
descendants() {
  local parent="$1" child
  for child in $(ps -o pid= --ppid "$parent" 2>/dev/null); do
    echo "$child"
    descendants "$child"
  done
}
sum_of() {
  local what="$1" total=0 pid
  shift
  for pid in "$@"; do total=$((total + $($what "$pid"))); done
  echo "$total"
}
# The threads' own clock ticks and context switches, by thread name.
thread_ticks() {
  local task
  for task in /proc/"$1"/task/*; do
    printf '%s\t%s\t%s\n' "$(cat "$task/comm" 2>/dev/null)" \
      "$(awk '{ print $14 + $15 }' "$task/stat" 2>/dev/null || echo 0)" \
      "$(awk '/^(non)?voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }' \
        "$task/status" 2>/dev/null || echo 0)"
  done | awk -F'\t' '{ t[$1] += $2; s[$1] += $3 } END { for (n in t) print n "\t" t[n] "\t" s[n] }' |
    sort
}

# --- one run: the room, the client, the steps ---

measure_mode() {
  local mode="$1"
  local run_dir
  run_dir="$(mktemp -d "$PWD/$build/runs/footprint-$mode.XXXXXX")"
  local bin="$run_dir/bin" served="$run_dir/served" content="$run_dir/Vostra Zevaz/content"
  mkdir -p "$bin" "$served" "$content" "$run_dir/go" "$run_dir/config" "$run_dir/home"
  mkdir -m 700 "$run_dir/runtime"
  ln "$build/tests/journeys/journey_client" "$bin/VostraZevaz" 2>/dev/null ||
    cp "$build/tests/journeys/journey_client" "$bin/VostraZevaz"
  ln "$build/loader/Loader" "$bin/" 2>/dev/null || cp "$build/loader/Loader" "$bin/"

  cp -r "$build/content/." "$served/"
  rm -f "$served/skins/.rendered"
  mkdir -p "$served/certs"
  cp "$room_dir/ca.pem" "$served/certs/ca-certificate.crt"
  local lobby_port="${VZ_ROOM_LOBBY_PORT:-20011}" game_port="${VZ_ROOM_GAME_PORT:-20012}"
  cat >"$served/Client.ini" <<INI
[Settings]
locale=en

[Connection]
LobbyAddress=127.0.0.1
LobbyClientPort=$lobby_port
INI
  local room_log="$run_dir/localroom.log"
  "./$build/tests/localroom/localroom" --folder "$room_dir" --content "$served" \
    --lobby-port "$lobby_port" --game-port "$game_port" --bot-chat >"$room_log" 2>&1 &
  local room_pid=$!
  cleanup_mode() {
    stop_virtual_display
    kill "$room_pid" 2>/dev/null || true
    wait 2>/dev/null || true
  }
  trap cleanup_mode EXIT
  for _ in $(seq 1 300); do
    grep -q '^localroom: ready$' "$room_log" && break
    kill -0 "$room_pid" 2>/dev/null || { cat "$room_log" >&2; exit 1; }
    sleep 0.1
  done
  cp -r "$served/." "$content/"
  cp "$room_dir/Loader.ini" "$content/Loader.ini"

  local platform=offscreen
  if [[ "$mode" == xvfb ]]; then
    platform=xcb
    start_virtual_display
  fi

  local report="$run_dir/report.txt"
  (
    [[ -n "$vd_display" ]] && export DISPLAY="$vd_display"
    export XDG_DATA_HOME="$run_dir" XDG_CONFIG_HOME="$run_dir/config" HOME="$run_dir/home" \
      XDG_RUNTIME_DIR="$run_dir/runtime" QT_QPA_PLATFORM="$platform" \
      DBUS_SESSION_BUS_ADDRESS="disabled:" QT_ACCESSIBILITY=0 QT_QPA_PLATFORMTHEME="" \
      VZ_JOURNEY=footprint VZ_JOURNEY_REPORT="$report" VZ_FOOTPRINT_DIR="$run_dir/go"
    [[ "$hidden" == 1 ]] && export VZ_FOOTPRINT_HIDDEN=1
    [[ "$paints" == 1 ]] && export VZ_FOOTPRINT_PAINTS=1
    "$bin/Loader"
  ) >"$run_dir/loader.log" 2>&1 &

  # The client runs apart from the Loader.
  local client=""
  for _ in $(seq 1 600); do
    for exe in /proc/[0-9]*/exe; do
      if [[ "$(readlink "$exe" 2>/dev/null)" == "$bin/VostraZevaz" ]]; then
        client="${exe#/proc/}"
        client="${client%/exe}"
        break 2
      fi
    done
    sleep 0.1
  done
  [[ -n "$client" ]] || { echo "footprint: the client did not start" >&2; exit 1; }

  local out="$build/footprint/$mode.txt"
  {
    echo "footprint $mode, $(date -u '+%Y-%m-%d %H:%M UTC'), $(git rev-parse --short HEAD)," \
      "${seconds} s a step, $(nproc) cores"
    printf '%-7s %-7s %7s %7s %7s %7s %8s %8s %5s %9s\n' tables seated "cpu %" wake/s \
      rss pss rss+web pss+web web "web cpu %"
  } | tee "$out"
  # Waits for the journey's note (a whole line of its report).
  await_note() {
    for _ in $(seq 1 3000); do
      grep -qx "$1" "$report" 2>/dev/null && return 0
      grep -q '^FAIL' "$report" 2>/dev/null && { cat "$report" >&2; exit 1; }
      kill -0 "$client" 2>/dev/null || { echo "footprint: the client ended" >&2; exit 1; }
      sleep 0.2
    done
    echo "footprint: \"$1\" not reached" >&2
    exit 1
  }
  # One row of figures: what was opened last (its pictures, its first animations) settles
  # first, then --seconds are measured.
  measure_row() {
    local tables="$1" seated="$2"
    sleep 10
    local web t0 s0 w0 t1 s1 w1
    web=($(descendants "$client"))
    t0=$(ticks "$client") s0=$(switches "$client") w0=$(sum_of ticks "${web[@]}")
    sleep "$seconds"
    web=($(descendants "$client"))
    t1=$(ticks "$client") s1=$(switches "$client") w1=$(sum_of ticks "${web[@]}")
    local rss pss wrss wpss
    rss=$(rss_kb "$client") pss=$(pss_kb "$client")
    wrss=$(sum_of rss_kb "${web[@]}") wpss=$(sum_of pss_kb "${web[@]}")
    awk -v t="$((t1 - t0))" -v s="$((s1 - s0))" -v w="$((w1 - w0))" -v hz="$hz" -v sec="$seconds" \
      -v rss="$rss" -v pss="$pss" -v wrss="$wrss" -v wpss="$wpss" -v n="${#web[@]}" \
      -v tables="$tables" -v seated="$seated" 'BEGIN {
        printf "%-7s %-7s %7.1f %7.1f %7.0f %7.0f %8.0f %8.0f %5d %9.1f\n", tables, seated,
          100 * t / hz / sec, s / sec, rss / 1024, pss / 1024, (rss + wrss) / 1024,
          (pss + wpss) / 1024, n, 100 * w / hz / sec }' | tee -a "$out"
  }
  local seated
  for step in 0 1 4 8; do
    await_note "footprint tables $step"
    seated=$(((step + 1) / 2))
    measure_row "$step" "$seated"
    if [[ "$profile" == 1 && "$step" == 4 ]]; then
      local before after
      before="$(thread_ticks "$client")"
      if command -v perf >/dev/null; then
        perf record -q -e cpu-clock -F 199 --call-graph dwarf,8192 -p "$client" -o "$run_dir/perf.data" -- sleep "$seconds" \
          >/dev/null 2>&1 || true
        perf report -q -i "$run_dir/perf.data" --no-children --sort dso,symbol \
          --percent-limit 0.5 -g none >"$run_dir/profile.txt" 2>/dev/null || true
        perf report -q -i "$run_dir/perf.data" --children --sort symbol --percent-limit 3 \
          -g none >"$run_dir/profile-children.txt" 2>/dev/null || true
      else
        sleep "$seconds"
      fi
      after="$(thread_ticks "$client")"
      # Threads of one name (the web engine's pools) are added up.
      join -t $'\t' <(echo "$before") <(echo "$after") |
        awk -F'\t' -v hz="$hz" -v sec="$seconds" '{ d = $4 - $2; w = $5 - $3
          if (d > 0 || w > 0)
            printf "%-20s %6.1f %% of a core %8.1f wake/s\n", $1, 100 * d / hz / sec, w / sec }' |
        sort -k2 -nr >"$run_dir/threads.txt"
      echo "profile of the four-table step: $run_dir/threads.txt" \
        "$( [[ -f "$run_dir/profile.txt" ]] && echo "$run_dir/profile.txt")" | tee -a "$out"
    fi
    if [[ "$hidden" == 1 && ( "$step" == 1 || "$step" == 4 ) ]]; then
      touch "$run_dir/go/go-minimised-$step"
      await_note "footprint tables $step minimised"
      measure_row "$step min" "$seated"
      touch "$run_dir/go/go-covered-$step"
      await_note "footprint tables $step covered"
      measure_row "$step cov" "$seated"
    fi
    local next=end
    case "$step" in 0) next=1 ;; 1) next=4 ;; 4) next=8 ;; esac
    touch "$run_dir/go/go-$next"
  done
  for _ in $(seq 1 600); do
    kill -0 "$client" 2>/dev/null || break
    sleep 0.2
  done
  kill "$client" 2>/dev/null || true
  [[ "$paints" == 1 ]] && { grep '^paints' "$report" || true; } | tee -a "$out"
  cleanup_mode
  trap - EXIT
  echo "footprint: the run's folder is $run_dir"
}

for mode in "${modes[@]}"; do
  measure_mode "$mode"
done
