#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renews the pictures of docs/USER-GUIDE.md in docs/images/: the real windows, driven over the
# factory sample sessions on a virtual display, and a printed page.
#   scripts/make-screenshots.sh [BUILD_DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
images=docs/images
scripts/install-deps.sh --docs
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j2 --target lumetra-screenshots lumetra-tool lumetra_factory_sessions

samples=$(mktemp -d)
trap 'rm -rf "$samples"' EXIT
tar -xzf "$build/factory/Lmtr2Seshns.tar.gz" -C "$samples"
mkdir -p "$images"

# A fixed style and size keep renewed pictures comparable with the old ones.
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/bin/lumetra-screenshots" -style fusion "$samples" "$images"

"$build/bin/lumetra-tool" print -o "$samples/page.pdf" "$samples/Relaxation.LM2"
pdftoppm -png -r 70 -f 1 -l 1 -singlefile "$samples/page.pdf" "$images/printed-page"
echo "$images/printed-page.png"
