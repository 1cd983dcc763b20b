#!/usr/bin/env bash
# Installs what is missing, builds the run configuration, and runs the player on
# the bundled sample game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QV_BUILD_DIR:-$root/build/run}
bash "$root/scripts/install-deps.sh"
QV_BUILD_DIR=$build bash "$root/scripts/build.sh" run
game="$build/sample-game"
mkdir -p "$game"
if [[ -x "$build/qvgamedata" ]]; then
  "$build/qvgamedata" sample "$game"
fi
cd "$game"
exec "$build/qvplayer"
