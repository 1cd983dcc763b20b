#!/usr/bin/env bash
# Installs what is missing, builds the sanitized test configuration, and runs
# every test (under a virtual X server, with the dummy audio driver); a memory
# error, a leak or undefined behaviour fails the test that met it. Arguments go
# to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QV_BUILD_DIR:-$root/build/sanitize}
bash "$root/scripts/install-deps.sh"
QV_BUILD_DIR=$build bash "$root/scripts/build.sh" sanitize
cd "$build"
export SDL_AUDIODRIVER=dummy
export LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j"$(nproc)" "$@"
