#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (QV_TEST_CONFIG, by
# default "sanitize": every test runs under the sanitizers, where a memory
# error, a leak or undefined behaviour fails the test that met it; "test" is
# the same without them), and runs every test under a virtual X server with the
# dummy audio driver. Arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
config=${QV_TEST_CONFIG:-sanitize}
build=${QV_BUILD_DIR:-$root/build/$config}
bash "$root/scripts/install-deps.sh"
QV_BUILD_DIR=$build bash "$root/scripts/build.sh" "$config"
cd "$build"
export SDL_AUDIODRIVER=dummy
export LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j"$(nproc)" "$@"
