#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (QV_TEST_CONFIG, by
# default "guarded": the code that reads outside input or owns memory that
# outlives a call runs under the sanitizers, where a memory error, a leak or
# undefined behaviour fails the test that met it; "sanitize" puts every target
# under them, "test" none), and runs every test under a virtual X server with
# the dummy audio driver. Arguments go to ctest. At the end it prints the wall
# time of the build and of the test run, and the slowest tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
config=${QV_TEST_CONFIG:-guarded}
build=${QV_BUILD_DIR:-$root/build/$config}
bash "$root/scripts/install-deps.sh"
build_start=$(date +%s)
QV_BUILD_DIR=$build bash "$root/scripts/build.sh" "$config"
build_end=$(date +%s)
cd "$build"
# CTest starts the costliest suites first when it knows their costs; a fresh
# build takes the costs of a past run, so that no long suite starts last.
costs=Testing/Temporary/CTestCostData.txt
if [[ ! -f $costs ]]; then
  mkdir -p "$(dirname "$costs")"
  cp "$root/tests/suite-costs.txt" "$costs"
fi
export SDL_AUDIODRIVER=dummy
export LIBGL_ALWAYS_SOFTWARE=1
status=0
# -noreset: each test runs in a process of its own, and whenever the last one
# connected leaves, the server would reset itself, which takes about 100 ms
# and now and then refuses the next test's connection ("no usable video device").
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" ctest --output-on-failure -j"$(nproc)" "$@" || status=$?
tests_end=$(date +%s)

echo
echo "Slowest tests (wall, and processor time with the programs they ran):"
# The test program's line for each test: "[  FORKED  ] Suite.Test: 1234 ms, 567 ms processor".
sed -n 's/^.*\[  FORKED  \] \(.*\): \([0-9]*\) ms, \([0-9]*\) ms processor$/\2 \3 \1/p' \
    Testing/Temporary/LastTest*.log 2>/dev/null | sort -rn | head -20 |
  awk '{ wall = $1; cpu = $2; $1 = ""; $2 = ""; sub(/^  /, ""); printf "%8.1f s %8.1f s  %s\n", wall / 1000, cpu / 1000, $0 }' || true
echo "Build: $((build_end - build_start)) s wall; tests: $((tests_end - build_end)) s wall ($config, $(nproc) cores)"
exit "$status"
