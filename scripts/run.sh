#!/usr/bin/env bash
# Installs what is missing, builds Pinvale and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DPINVALE_TESTS=OFF -DPINVALE_BENCH=OFF
exec "$root/build/pinvale" "$@"
