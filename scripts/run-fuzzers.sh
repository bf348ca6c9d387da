#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) in build-fuzz/ and runs each
# for SECONDS (default 30) from its seed corpus. One input that runs longer than 30 seconds
# counts as a hang and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
scripts/install-deps.sh clang libclang-rt-14-dev
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLUMETRA_BUILD_FUZZ=ON -DLUMETRA_BUILD_GUI=OFF -DLUMETRA_BUILD_TESTS=OFF -DLUMETRA_BUILD_BENCH=OFF
cmake --build build-fuzz --target lumetra_fuzzers
fuzz/run_fuzzers.sh build-fuzz/bin "$seconds"
