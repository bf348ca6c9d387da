#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of the editor and lumetra-tool and prints its path.
#   scripts/make-deb.sh [BUILD_DIR]
# A new BUILD_DIR (default build-deb) is set up as a release build without tests; an existing
# one is built as it is configured.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
scripts/install-deps.sh >&2
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DLUMETRA_BUILD_TESTS=OFF -DLUMETRA_BUILD_BENCH=OFF >&2
fi
# Only what the package holds: the programs, the icons, the factory sessions, the manual pages
# and the changelog. In a build that is made already (such as the tests' build) nothing is
# rebuilt.
cmake --build "$build" -j2 --target lumetra-editor lumetra-tool lumetra_icons \
  lumetra_factory_sessions lumetra_man_pages lumetra_changelog >&2
(cd "$build" && cpack -G DEB >&2)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
ls "$(cd "$build" && pwd)"/lumetra-editor_"$version"_*.deb
