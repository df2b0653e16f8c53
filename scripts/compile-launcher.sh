#!/usr/bin/env bash
# The compiler launcher of the builds: runs a compile through ccache (its first argument) so that
# a clone in another folder hits what an earlier clone put into the cache.
#
#   compile-launcher.sh ccache <compiler> <arguments...>
#
# ccache already rewrites paths below CCACHE_BASEDIR, but not the precompiled header's own
# header, which cmake passes through -Xclang as an absolute path: it is made relative to the
# build folder here. A precompiled header records the folder it was made in, so ccache's hash of
# it differs between clones: it is built outside the cache, and a checksum of what it was made
# from (the preprocessed text and the arguments, the clone's folder taken out) is written beside
# it for ccache to hash instead. The working folder is left out of the hash: the objects' line
# tables name their sources relative to it.
#
# A hit needs only that checksum, not the header itself, and building one takes seconds (half
# the time of a fresh clone's build when every source hits). So the header is built when the
# first source that uses it misses: its rule writes the checksum, the dependencies and an empty
# file in its place, and ccache runs this script before the compiler (as its prefix) on a miss,
# which builds the header first. Without ccache at work the header is built at once.
set -euo pipefail

# The header a compile uses (-include-pch), or nothing.
used_pch() {
  local i
  for ((i = 1; i < $#; ++i)); do
    if [[ "${!i}" == "-include-pch" ]]; then
      i=$((i + 1))
      # cmake hands it to clang's front end: -Xclang -include-pch -Xclang <header>
      [[ "${!i}" == "-Xclang" ]] && i=$((i + 1))
      printf '%s' "${!i:-}"
      return 0
    fi
  done
  return 0
}

# Builds the precompiled header $1 if its rule left it empty, with the command the rule kept
# beside it. Kept at the time stamp the rule gave it, so that the build does not see it changed.
ensure_pch() {
  local pch="$1"
  [[ -n "$pch" && -f "$pch.cmd" && ! -s "$pch" ]] || return 0
  (
    flock 9
    if [[ ! -s "$pch" ]]; then
      local cmd=()
      mapfile -d '' -t cmd < "$pch.cmd"
      CCACHE_DISABLE=true "${cmd[@]}" -o "$pch.building"
      touch -r "$pch" "$pch.building"
      mv "$pch.building" "$pch"
    fi
  ) 9> "$pch.lock"
}

# As ccache's prefix on a miss: the compiler and its arguments follow.
if [[ "${VZ_LAUNCHER_PREFIX:-}" == 1 ]]; then
  ensure_pch "$(used_pch "$@")"
  exec "$@"
fi

args=("$@")
out=""
for ((i = 0; i < ${#args[@]}; ++i)); do
  if ((i > 0)) && [[ "${args[i - 1]}" == "-Xclang" && "${args[i]}" == "$PWD/"* ]]; then
    args[i]=${args[i]#"$PWD/"}
  fi
  if [[ "${args[i]}" == "-o" ]] && ((i + 1 < ${#args[@]})); then
    out=${args[i + 1]}
  fi
done

# Whether ccache is turned off (then it runs the compiler without its prefix) or cannot take
# this script as its prefix (it splits the prefix at spaces).
ccache_off() {
  case "${CCACHE_DISABLE:-}" in
    "" | 0 | false | no | disable) ;;
    *) return 0 ;;
  esac
  [[ "$0" == *" "* || "$("${args[0]}" -k disable 2> /dev/null)" == true ]]
}

if [[ "$out" != *.pch ]]; then
  pch=$(used_pch "${args[@]}")
  if [[ -n "$pch" && ! -s "$pch" ]] && ccache_off; then
    ensure_pch "$pch"
  fi
  prefix=(VZ_LAUNCHER_PREFIX=1 CCACHE_PREFIX="$0" CCACHE_PREFIX_CPP="$0")
  [[ "$0" == *" "* ]] && prefix=()
  exec env CCACHE_NOHASHDIR=true CCACHE_PCH_EXTSUM=true "${prefix[@]}" "${args[@]}"
fi

lazy=true
if ccache_off; then
  lazy=false
fi

# The same compile without the launcher, the outputs and the dependency file (build), and
# preprocessed only (pre).
build=()
pre=()
deps=()
for ((i = 1; i < ${#args[@]}; ++i)); do
  case "${args[i]}" in
    -o)
      i=$((i + 1))
      continue
      ;;
    -MF | -MT)
      deps+=("${args[i]}" "${args[i + 1]}")
      i=$((i + 1))
      continue
      ;;
    -MD)
      deps+=("${args[i]}")
      continue
      ;;
    -c)
      build+=("${args[i]}")
      continue
      ;;
    -Xclang)
      if [[ "${args[i + 1]:-}" == "-emit-pch" ]]; then
        build+=("${args[i]}" "${args[i + 1]}")
        i=$((i + 1))
        continue
      fi
      ;;
  esac
  build+=("${args[i]}")
  pre+=("${args[i]}")
done

rm -f "$out.cmd"
if ! $lazy; then
  CCACHE_DISABLE=true "${args[@]}"
fi
base=${CCACHE_BASEDIR:-$PWD}
{
  printf '%s\n' "${pre[@]}"
  # Writes the dependencies too when the header is not built here.
  if $lazy; then
    "${pre[@]}" "${deps[@]}" -E -P -o -
  else
    "${pre[@]}" -E -P -o -
  fi
} | sed "s|$base||g" | sha256sum | cut -d' ' -f1 > "$out.sum.new"
if $lazy; then
  # A header built from the same text stays; any other waits for the first miss.
  if [[ -s "$out" && -f "$out.sum" ]] && cmp -s "$out.sum" "$out.sum.new"; then
    touch "$out"
  else
    printf '%s\0' "${build[@]}" > "$out.cmd"
    : > "$out"
  fi
fi
mv "$out.sum.new" "$out.sum"
