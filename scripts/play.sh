#!/usr/bin/env bash
# Builds (installing what is missing) and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec ./build/dunewhirl "$@"
