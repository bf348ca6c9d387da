#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the editor needs to build and test; skips those present.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-serialport-dev qt6-svg-dev libgl-dev libxkbcommon-dev
  googletest libgtest-dev libbenchmark-dev
  binutils-m68hc1x srecord poppler-utils
  desktop-file-utils appstream librsvg2-bin locales python3
  help2man dpkg-dev lintian man-db
)
# Callers may ask for more: --docs for the user guide's screenshots, which need a virtual
# display, or package names (the fuzz build wants clang and its runtime).
for extra in "$@"; do
  if [ "$extra" = --docs ]; then packages+=(xvfb); else packages+=("$extra"); fi
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# A comma locale, so the tests can check that numbers do not follow the system's locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  "${as_root[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
