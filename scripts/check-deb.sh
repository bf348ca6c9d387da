#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb, installs it with apt as a user would, runs both programs from /usr/bin and
# removes the package again. Needs root or sudo; refuses to touch an installed lumetra-editor.
#   scripts/check-deb.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
if dpkg-query -W -f='${Status}' lumetra-editor 2>/dev/null | grep -q "install ok installed"; then
  echo "check-deb: lumetra-editor is already installed; remove it first" >&2
  exit 1
fi

deb=$(scripts/make-deb.sh "$@" | tail -n 1)
echo "check-deb: installing $deb"
trap '"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q lumetra-editor >/dev/null' EXIT
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb"

dpkg-deb -f "$deb" Depends
# No display is needed for either answer.
env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/lumetra-editor --version
/usr/bin/lumetra-tool --help >/dev/null
/usr/bin/lumetra-tool --version
for f in /usr/share/applications/lumetra-editor.desktop \
         /usr/share/mime/packages/lumetra-editor.xml \
         /usr/share/icons/hicolor/48x48/apps/lumetra-editor.png \
         /usr/share/lumetra-editor/Lmtr2Seshns.tar.gz; do
  [ -f "$f" ] || { echo "check-deb: $f is missing" >&2; exit 1; }
done
# The manual pages are found by name, as a user reads them.
for page in lumetra-editor lumetra-tool; do
  MANPAGER=cat MANWIDTH=80 man "$page" | grep -q "^NAME" ||
    { echo "check-deb: man $page shows no page" >&2; exit 1; }
done
[ -f /usr/share/doc/lumetra-editor/copyright ] || { echo "check-deb: no copyright" >&2; exit 1; }
# A new session opens in a fresh home folder with the installed program, off screen.
home=$(mktemp -d)
/usr/bin/lumetra-tool new 3 "$home/Check.LM2"
# The installed tool draws a timeline as SVG.
QT_QPA_PLATFORM=offscreen /usr/bin/lumetra-tool graph -o "$home/Check.svg" "$home/Check.LM2" >/dev/null
grep -q "<svg" "$home/Check.svg"
QT_QPA_PLATFORM=offscreen timeout 5 /usr/bin/lumetra-editor --home "$home" "$home/Check.LM2" \
  >/dev/null 2>&1 || [ $? -eq 124 ]
rm -rf "$home"
echo "check-deb: OK"
