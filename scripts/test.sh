#!/usr/bin/env bash
# Installs what is missing, builds Pinvale with its tests and runs them all.
#   scripts/test.sh [build-folder] [extra cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-tests}
shift || true
PINVALE_WITH_FUZZ=1 "$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$build" -DPINVALE_TESTS=ON "$@"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
