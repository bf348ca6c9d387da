#!/usr/bin/env bash
# Sets up, builds and runs every test. The build in build-tests/ has AddressSanitizer and
# UndefinedBehaviorSanitizer in it, so a memory fault or undefined behaviour fails the test that
# caused it. Window tests run offscreen, no display needed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Optimised a little, for speed of both the build and the run; line tables name the lines.
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMETRA_SANITIZE=ON \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
cmake --build build-tests
# Qt keeps some allocations until the process ends; leaks are not what this run looks for.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
QT_QPA_PLATFORM=offscreen ctest --test-dir build-tests --output-on-failure --timeout 600 -j"$(nproc)"
