#!/usr/bin/env bash
# Configures and builds Pinvale into a build folder (default: build), or
# only the given targets of it.
#   scripts/build.sh [build-folder] [--targets "target..."] [extra cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
targets=()
if [ "${1:-}" = --targets ]; then
  read -ra names <<<"$2"
  targets=(--target "${names[@]}")
  shift 2
fi
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
# Rebuilds of the same sources (several build folders, a fresh clone) reuse
# earlier compiles where ccache is installed; a launcher given on the command
# line comes later and wins.
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@"
else
  cmake "$build" "$@" >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
