#!/usr/bin/env bash
# Installs what is missing, builds the client and the local room, starts the room in the
# background and the client against it; the room stops when the client exits.
#
#   bash scripts/run.sh [--lobby HOST[:PORT]] [client arguments...]
#
# Without --lobby the client plays at the local room (tests/localroom: a lobby and a game
# server on 127.0.0.1 with the account "demo" and tables dealt by the room's own players);
# with it the client goes to that room instead and no local room starts. Every other argument
# goes to the client unchanged. Each run gets a data folder of its own (its path is printed),
# whose Client.ini names the lobby. The local room's certificate authority is made once in
# build/localroom and handed to the client as its trusted authority; verification stays on.
# The client is started directly.
set -euo pipefail
cd "$(dirname "$0")/.."

lobby=""
client_args=()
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
      client_args+=("$1")
      shift
      ;;
  esac
done

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
targets=(VostraZevaz)
[[ -z "$lobby" ]] && targets+=(localroom)
cmake --build build -j "$(nproc)" --target "${targets[@]}"

run_dir="$(mktemp -d "${TMPDIR:-/tmp}/vostra-zevaz-run.XXXXXX")"
content="$run_dir/Vostra Zevaz/content"
mkdir -p "$content"
echo "run.sh: data folder $run_dir"

if [[ -n "$lobby" ]]; then
  lobby_host="${lobby%:*}"
  lobby_port="20001"
  [[ "$lobby" == *:* ]] && lobby_port="${lobby##*:}"
else
  lobby_host="127.0.0.1"
  lobby_port="${VZ_ROOM_LOBBY_PORT:-20001}"
  room_dir="build/localroom"
  room_log="$run_dir/localroom.log"
  # Its update server offers the content the build renders (the base skin), when there is.
  room_args=(--folder "$room_dir" --lobby-port "$lobby_port" --game-port "${VZ_ROOM_GAME_PORT:-20002}")
  [[ -d build/content ]] && room_args+=(--content build/content)
  ./build/tests/localroom/localroom "${room_args[@]}" >"$room_log" 2>&1 &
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
  grep '^localroom: log in' "$room_log" || true
  # The room's own authority, through the TLS library's default trust file.
  export SSL_CERT_FILE="$PWD/$room_dir/ca.pem"
  # The manifest the room's update server serves is the installed one: nothing new to load.
  [[ -f "$room_dir/Loader.ini" ]] && cp "$room_dir/Loader.ini" "$content/Loader.ini"
fi

cat >"$content/Client.ini" <<EOF
[Settings]
locale=en

[Connection]
LobbyAddress=$lobby_host
LobbyClientPort=$lobby_port
EOF

status=0
XDG_DATA_HOME="$run_dir" ./build/app/VostraZevaz "${client_args[@]}" || status=$?
exit "$status"
