#!/usr/bin/env bash
# Installs what is missing, builds, and runs the player on the bundled sample game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QV_BUILD_DIR:-$root/build}
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
game="$build/sample-game"
mkdir -p "$game"
if [[ -x "$build/qvgamedata" ]]; then
  "$build/qvgamedata" sample "$game"
fi
cd "$game"
exec "$build/qvplayer"
