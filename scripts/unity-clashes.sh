#!/usr/bin/env bash
# Lists the file-local names that clash when all the sources of a target are compiled as one
# batch, the way a unity build may group them: a target joins VZ_UNITY_LIBS or VZ_UNITY_TESTS
# (cmake/VzTargets.cmake) once this finds nothing for it. Configures build-unity-check with each
# given target in a single batch and without precompiled headers, generates what the sources
# include, and runs the compiler's checks (no code) on each batch.
# VZ_UNITY_CHECK_DIR names another build folder, for checks that run side by side.
#
#   bash scripts/unity-clashes.sh TARGET...     e.g. table test_lobby
#
# Prints each target's errors (redefinitions, ambiguous calls) and exits non-zero on any.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ $# -gt 0 ]] || { echo "usage: bash scripts/unity-clashes.sh TARGET..." >&2; exit 2; }

build=${VZ_UNITY_CHECK_DIR:-build-unity-check}
source scripts/sanitized-build.sh
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_CXX_FLAGS="$VZ_CHECK_FLAGS" -DVZ_SANITIZE=ON -DVZ_FUZZ=ON -DVZ_PCH=OFF \
  -DVZ_UNITY_BATCH=0 -DVZ_UNITY_TRY="$(IFS=';'; echo "$*")" -DCMAKE_AUTOGEN_ORIGIN_DEPENDS=OFF > /dev/null
# The generated headers the sources include. The few test sources that include their own
# meta-object code need it built first (ninja -C build-unity-check <target>_autogen, which
# builds the libraries below it).
ninja -C "$build" -j "${VZ_JOBS:-$(nproc)}" protocol/protocol_field_keys > /dev/null
python3 - "$build" "$@" <<'PY'
import json, os, re, shlex, subprocess, sys
build, targets = sys.argv[1], sys.argv[2:]
failed = False
checked = set()
for entry in json.load(open(f"{build}/compile_commands.json")):
    m = re.search(r"/CMakeFiles/([^/]+)\.dir/Batches/", entry["file"])
    if not m or m.group(1) not in targets:
        continue
    args = shlex.split(entry["command"])
    args = args[next(i for i, a in enumerate(args) if "clang++" in a):]
    out, skip = [], False
    for a in args:
        if skip:
            skip = False
        elif a in ("-o", "-MF", "-MT"):
            skip = True
        elif a not in ("-c", "-MD"):
            out.append(a)
    run = subprocess.run(out + ["-fsyntax-only", "-ferror-limit=0"], cwd=entry["directory"],
                         capture_output=True, text=True)
    errors = [l for l in run.stderr.splitlines()
              if ": error:" in l or ": fatal error:" in l or ": warning:" in l]
    checked.add(m.group(1))
    print(f"{m.group(1)}: {len(errors)} errors")
    for line in sorted(set(errors)):
        print("  " + line.replace(os.getcwd() + "/", ""))
    failed = failed or bool(errors)
for target in sorted(set(targets) - checked):
    print(f"{target}: no such target with sources")
    failed = True
sys.exit(1 if failed else 0)
PY
