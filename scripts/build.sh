#!/usr/bin/env bash
# Configures and builds one configuration of the tree:
#   scripts/build.sh [CONFIG]      CONFIG defaults to $QV_BUILD_CONFIG, else "test"
# into $QV_BUILD_DIR, else build/CONFIG, with $QV_BUILD_JOBS jobs, else one per core.
# At the end it prints the compile seconds of this build summed from the build log,
# so the cost of a fresh build stays visible.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
config=${1:-${QV_BUILD_CONFIG:-test}}

# Each configuration: its CMake build type, then its other CMake options.
# test:     quick to compile, line tables for readable failures, every target.
# guarded:  the test configuration with the code that reads outside input or owns
#           memory that outlives a call (and its tests) under AddressSanitizer,
#           LeakSanitizer and UndefinedBehaviorSanitizer (no recovery), and
#           that code once more without them, for the programs that test it as
#           it ships (the memory soak's player, the attribute pool's tests); no
#           benchmarks. What scripts/test.sh runs, and so CI.
# sanitize: every target under the three sanitizers, no benchmarks.
# run:      fully optimised, only the player and the game-data tool.
declare -A build_type=(
  [test]=Test
  [guarded]=Test
  [sanitize]=Test
  [run]=RelWithDebInfo
)
declare -A options=(
  [test]="-DQV_SANITIZE=OFF"
  [guarded]="-DQV_SANITIZE=GUARDED -DQV_BUILD_BENCHMARKS=OFF"
  [sanitize]="-DQV_SANITIZE=ALL -DQV_BUILD_BENCHMARKS=OFF"
  [run]="-DQV_SANITIZE=OFF -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCHMARKS=OFF"
)
if [[ -z ${build_type[$config]:-} ]]; then
  echo "Unknown build configuration '$config' (known: ${!build_type[*]})" >&2
  exit 2
fi

build=${QV_BUILD_DIR:-$root/build/$config}
jobs=${QV_BUILD_JOBS:-$(nproc)}
# shellcheck disable=SC2086
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${build_type[$config]}" ${options[$config]} >/dev/null

# Compacting first keeps ninja from rewriting its log mid-build, so the lines
# after this point are exactly this build's steps.
log="$build/.ninja_log"
[[ -f $log ]] && ninja -C "$build" -t recompact >/dev/null
before=0
[[ -f $log ]] && before=$(wc -l <"$log")
cmake --build "$build" -j "$jobs"
# The check of the source folders for new or removed files runs at every build
# and compiles nothing, so it is not a step.
awk -v skip="$before" 'NR > skip && !/^#/ && $4 !~ /\/cmake\.verify_globs$/ { sum += $2 - $1; steps++ }
  END { printf "Build steps: %d, compile seconds summed: %.0f\n", steps, sum / 1000 }' "$log"
