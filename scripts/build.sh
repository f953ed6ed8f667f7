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
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
else
  cmake "$build" "$@" >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
