#!/usr/bin/env bash
# What the programs never reach: links VostraZevaz and Loader once more from the sanitized
# build's objects (every function and global in a section of its own) with unused sections
# dropped, and lists the product code neither program can call: source files with nothing
# linked, classes never constructed, and every unreached function by folder and class.
# Prints a summary; the whole report is build-san/unreached/report.md.
#
#   bash scripts/unreached.sh [--build DIR]
#
# Without --build it configures and builds the two programs in build-san first.
#
# Reading the report: a file or class outside the "Allowed" part is code the running program
# never uses. Either a window, menu or event should reach it and does not (wire it), or it is
# kept on purpose although nothing opens it on this platform (add it to the allow-list in
# scripts/unreached.py with the reason). Unreached functions of classes that are used are
# listed for reference: unused overloads and members the skins may need later.
set -euo pipefail
cd "$(dirname "$0")/.."

build=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    *) echo "usage: bash scripts/unreached.sh [--build DIR]" >&2; exit 2 ;;
  esac
done
if [[ -z "$build" ]]; then
  build=build-san
  source scripts/sanitized-build.sh
  configure_sanitized_build > /dev/null
  cmake --build "$build" -j "${VZ_JOBS:-$(nproc)}" --target VostraZevaz Loader
fi

out="$build/unreached"
mkdir -p "$out"
programs=()
pids=()
for target in app/VostraZevaz loader/Loader; do
  name=$(basename "$target")
  # The program's own link command, with unused sections dropped and reported. The default
  # linker drops the address checks of unused globals with them, and its map lists what it
  # placed in the form the report reads.
  link=$(ninja -C "$build" -t commands "$target" | tail -1 | tr '&' '\n' |
         grep -m1 'clang++' | sed -e 's/^ *//' -e 's/ *$//')
  link=${link//-fuse-ld=lld/-fuse-ld=bfd}
  link=${link/-o $target/-o unreached/$name}
  # Both links at once: each is a single-threaded linker run. start-stop-gc: the address
  # checks' list of globals (read through its start and stop symbols) keeps no global alive, so
  # the globals of a batch's unused sources go, and with them what only they name (the
  # vtables of classes nothing constructs).
  (cd "$build" && eval "$link -Wl,--gc-sections -Wl,-z,start-stop-gc -Wl,-Map=unreached/$name.map" \
     > "unreached/$name.log" 2>&1 && rm -f "unreached/$name") &
  pids+=($!)
  programs+=("$name:$out/$name.map")
done
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    cat "$out/$(basename "${programs[$i]%%:*}").log" >&2
    exit 1
  fi
done
python3 scripts/unreached.py --build "$build" --report "$out/report.md" "${programs[@]}"
