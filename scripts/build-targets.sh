#!/usr/bin/env bash
# Configures a build folder and builds only the given targets.
#   scripts/build-targets.sh build-folder "target..." [extra cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
targets=$2
shift 2
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
else
  cmake "$build" "$@" >/dev/null
fi
# shellcheck disable=SC2086
cmake --build "$build" --parallel "$(nproc)" --target $targets
