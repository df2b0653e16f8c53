#!/usr/bin/env bash
# Installs what is missing, builds the programs and the local room, starts the room in the
# background and then the client the way an installation starts it: the Loader runs its update
# pass against the room's update server and launches the client with a fresh launch token.
# The room stops when the client (and the Loader) have ended.
#
#   bash scripts/run.sh [--lobby HOST[:PORT]]
#
# Without --lobby the client plays at the local room (tests/localroom: a lobby and a game
# server on 127.0.0.1 with the account "demo" and tables dealt by the room's own players, who
# say a line in the table's chat after each hand, so that the chat and its balloons can be tried);
# with it the client goes to that lobby instead, named in a Client.ini written straight into the
# run's data folder (the room then only serves the update, over plain http, which may not change
# that file). Each run gets a folder of its own under build/runs (its path is printed): the
# programs, their logs and the data folder. The room's certificate authority is made once in
# build/localroom and delivered to the client with the content, as a room's own authority is;
# the client's verification stays on.
set -euo pipefail
cd "$(dirname "$0")/.."

lobby=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --lobby)
      lobby="${2:?--lobby needs HOST[:PORT]}"
      shift 2
      ;;
    --lobby=*)
      lobby="${1#--lobby=}"
      shift
      ;;
    *)
      echo "usage: bash scripts/run.sh [--lobby HOST[:PORT]]" >&2
      exit 2
      ;;
  esac
done

bash scripts/install-deps.sh
# Configured once: the build itself configures again when a CMake file changed, and does
# nothing when nothing did.
[[ -f build/CMakeCache.txt ]] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target VostraZevaz Loader localroom base_skin

mkdir -p build/runs
run_dir="$(mktemp -d "$PWD/build/runs/run.XXXXXX")"
echo "run.sh: run folder $run_dir"

# Both programs from one folder: each starts the other from its own folder, and their logs
# land there.
bin="$run_dir/bin"
mkdir -p "$bin"
for program in build/app/VostraZevaz build/loader/Loader; do
  ln "$program" "$bin/" 2>/dev/null || cp "$program" "$bin/"
done

room_dir="build/localroom"
./build/tests/localroom/localroom --folder "$room_dir" --certificates-only >/dev/null

# What the room's update server delivers: the built content and, at the local room, a Client.ini
# naming its lobby.
served="$run_dir/served"
content="$run_dir/Vostra Zevaz/content"
mkdir -p "$served" "$content"
cp -r build/content/. "$served/"
rm -f "$served/skins/.rendered"
lobby_port="${VZ_ROOM_LOBBY_PORT:-20001}"
# The room's update server speaks https with the room's certificate, which the content's
# authority vouches for. Playing elsewhere, the content carries no local authority (the other
# lobby's is the system's): the update server then speaks plain http, over which the Loader
# takes plain content files only, never an authority, a Client.ini or the program files. The
# Client.ini naming the other lobby is then the installation's own, not the update's.
update_args=()
client_ini="$served/Client.ini"
if [[ -n "$lobby" ]]; then
  update_args=(--plain-update)
  lobby_host="${lobby%:*}"
  client_port="20001"
  [[ "$lobby" == *:* ]] && client_port="${lobby##*:}"
  client_ini="$content/Client.ini"
else
  lobby_host="127.0.0.1"
  client_port="$lobby_port"
  mkdir -p "$served/certs"
  cp "$room_dir/ca.pem" "$served/certs/ca-certificate.crt"
fi
cat >"$client_ini" <<INI
[Settings]
locale=en

[Connection]
LobbyAddress=$lobby_host
LobbyClientPort=$client_port
INI

room_log="$run_dir/localroom.log"
./build/tests/localroom/localroom --folder "$room_dir" --content "$served" \
  --lobby-port "$lobby_port" --game-port "${VZ_ROOM_GAME_PORT:-20002}" --bot-chat \
  "${update_args[@]}" \
  >"$room_log" 2>&1 &
room_pid=$!
trap 'kill "$room_pid" 2>/dev/null || true; wait "$room_pid" 2>/dev/null || true' EXIT
for _ in $(seq 1 300); do
  grep -q '^localroom: ready$' "$room_log" && break
  if ! kill -0 "$room_pid" 2>/dev/null; then
    cat "$room_log" >&2
    echo "run.sh: the local room did not start" >&2
    exit 1
  fi
  sleep 0.1
done
grep -q '^localroom: ready$' "$room_log" || { echo "run.sh: the local room is not ready" >&2; exit 1; }
[[ -z "$lobby" ]] && { grep '^localroom: log in' "$room_log" || true; }

# Installed as the room delivers it, with its manifest: the Loader's pass finds nothing new.
cp -r "$served/." "$content/"
cp "$room_dir/Loader.ini" "$content/Loader.ini"

# A session without its runtime folder (root on a bare display) gets one of the run's own, so
# that the programs' libraries find it instead of warning on every start.
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
  export XDG_RUNTIME_DIR="$run_dir/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

status=0
XDG_DATA_HOME="$run_dir" "$bin/Loader" || status=$?
# The client runs detached from the Loader: wait for every program of this run to end.
while :; do
  running=0
  for environ in /proc/[0-9]*/environ; do
    if { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "XDG_DATA_HOME=$run_dir"; then
      running=1
      break
    fi
  done
  [[ "$running" == 1 ]] || break
  sleep 1
done
exit "$status"
