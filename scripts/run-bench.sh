#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks in release mode and prints one table of every figure against its
# baseline and target; exits 1 when a figure misses.
#   scripts/run-bench.sh [BUILD_DIR]           configure, build, run (default build-release)
#   scripts/run-bench.sh --smoke BUILD_DIR     run each benchmark once on an existing build
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --smoke ]; then
  exec python3 scripts/bench_report.py --smoke --build "${2:?--smoke needs a build folder}"
fi
build="${1:-build-release}"
scripts/install-deps.sh python3
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMETRA_BUILD_TESTS=OFF
cmake --build "$build" --target lumetra_bench lumetra_ui_bench lumetra_startup_editor \
  lumetra_startup_minimal
exec python3 scripts/bench_report.py --build "$build"
