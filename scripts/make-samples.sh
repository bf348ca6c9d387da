#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the factory sessions archive "Lmtr2Seshns.tar.gz" that File > Load Factory Sessions
# unpacks into "Lumetra Programs": four sample sessions, an album of them and a sound table.
#   scripts/make-samples.sh [OUT.tar.gz [BUILD_DIR]]
# The build runs it as a step of its own; BUILD_DIR/bin must hold lumetra-tool and
# lumetra-samples (default: build).
set -euo pipefail
out=${1:-build/factory/Lmtr2Seshns.tar.gz}
bin=${2:-build}/bin
tool=$bin/lumetra-tool
samples=$bin/lumetra-samples

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pack=$work/pack
mkdir -p "$pack"

# Sessions with special segments are built with the editor's own coders.
"$samples" "$pack"
for session in "$pack"/*.LM2; do
  "$tool" recode "$session"        # coded exactly as saving in the editor codes it
  "$tool" show "$session" >/dev/null
done
# The album must fit into the device's session memory.
"$tool" image -o "$work/album.bin" "$pack/Samples.LA2"

# A warm table: the root with a soft third and fifth harmonic.
"$tool" sound synth --row 0:sine:100:0 --row 1:sine:0:0 --row 2:sine:35:0 --row 3:triangle:15:0 \
  -o "$pack/Samples.snd" >/dev/null

mkdir -p "$(dirname "$out")"
# The same inputs give the same archive, byte for byte.
# Files only, so unpacking leaves the mode and time of "Lumetra Programs" alone.
tar --sort=name --mtime=@0 --owner=0 --group=0 --numeric-owner -C "$pack" -cf - $(ls "$pack") |
  gzip -n -9 >"$out.tmp"
mv "$out.tmp" "$out"
