#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the .deb from an existing build (scripts/make-deb.sh BUILD_DIR, default build: the one
# scripts/run-tests.sh made) and checks it with lintian, Debian's package checker. Fails on any
# error, warning or informational tag that debian/lumetra-editor.lintian-overrides does not
# override, and on an override without a comment that gives its reason.
#   scripts/lint-deb.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

overrides=debian/lumetra-editor.lintian-overrides
# Every override line follows a comment (or another override under the same comment).
if ! awk '/^#/ { reason = 1; next } /^[[:space:]]*$/ { reason = 0; next }
          !reason { print FILENAME ":" FNR ": override without a comment saying why: " $0; bad = 1 }
          END { exit bad }' "$overrides" >&2; then
  exit 1
fi

deb=$(scripts/make-deb.sh "$build" | tail -n 1)
echo "lint-deb: lintian $deb" >&2
# lintian advises against running as root: as root, it runs as nobody on a copy of the package.
run=()
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null && id nobody >/dev/null 2>&1; then
  chmod 755 "$work"
  cp "$deb" "$work/"
  deb="$work/$(basename "$deb")"
  mkdir -m 777 "$work/home"
  run=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups
       env HOME="$work/home" TMPDIR="$work/home")
fi
"${run[@]}" lintian --display-info --fail-on error,warning,info "$deb"
echo "lint-deb: OK" >&2
