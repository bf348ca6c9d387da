#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and runs the tests
# there; any finding fails the run.
#   scripts/run-sanitized-tests.sh         the core and the command-line tool, with their tests
#                                          (where files and the device's bytes are read)
#   scripts/run-sanitized-tests.sh --all   everything, the window tests too
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Optimised a little, for speed of both the build and the run; line tables name the lines.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMETRA_SANITIZE=ON \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DLUMETRA_BUILD_BENCH=OFF
if [ "${1:-}" = --all ]; then
  cmake --build build-asan
  only=()
else
  cmake --build build-asan --target lumetra_core_tests lumetra_tool_tests
  only=(-L '^(core|tool)$')  # the tests of those two programs, by their labels
fi
# Qt keeps some allocations until the process ends; leaks are not what this run looks for.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure --timeout 600 \
      -j"$(nproc)" "${only[@]}"
