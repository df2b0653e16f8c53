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
set -euo pipefail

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

if [[ "$out" != *.pch ]]; then
  exec env CCACHE_NOHASHDIR=true CCACHE_PCH_EXTSUM=true "${args[@]}"
fi

CCACHE_DISABLE=true "${args[@]}"
# The same compile, preprocessed only: the compiler and its arguments without the launcher,
# the outputs and the precompiling itself.
pre=()
for ((i = 1; i < ${#args[@]}; ++i)); do
  case "${args[i]}" in
    -o | -MF | -MT)
      i=$((i + 1))
      continue
      ;;
    -MD | -c) continue ;;
    -Xclang)
      if [[ "${args[i + 1]:-}" == "-emit-pch" ]]; then
        i=$((i + 1))
        continue
      fi
      ;;
  esac
  pre+=("${args[i]}")
done
base=${CCACHE_BASEDIR:-$PWD}
{
  printf '%s\n' "${pre[@]}"
  "${pre[@]}" -E -P -o -
} | sed "s|$base||g" | sha256sum | cut -d' ' -f1 > "$out.sum.new"
mv "$out.sum.new" "$out.sum"
