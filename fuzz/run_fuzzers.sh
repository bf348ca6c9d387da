#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every libFuzzer binary (*_fuzz) in DIR for SECONDS each, seeded from
# fuzz/corpus/<name>/. New inputs go to DIR/fuzz-corpus/<name>/ and crash cases to
# DIR/fuzz-artifacts/, so the seed folders stay as they are. An input that takes longer than
# 30 seconds is a hang. Exits non-zero if any fails.
set -eu

if [ $# -ne 2 ]; then
    echo "usage: $0 DIR SECONDS" >&2
    exit 2
fi
dir=$1
seconds=$2
seeds=$(cd "$(dirname "$0")" && pwd)/corpus

found=0
failed=0
for fuzzer in "$dir"/*_fuzz; do
    [ -x "$fuzzer" ] || continue
    found=1
    name=$(basename "$fuzzer")
    corpus=$dir/fuzz-corpus/$name
    artifacts=$dir/fuzz-artifacts/
    mkdir -p "$corpus" "$artifacts"
    set -- "$corpus"
    [ -d "$seeds/$name" ] && set -- "$@" "$seeds/$name"
    echo "== $name for ${seconds}s"
    if ! "$fuzzer" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
            -artifact_prefix="$artifacts$name-" "$@"; then
        echo "== $name FAILED; crash inputs are in $artifacts" >&2
        failed=1
    fi
done

if [ "$found" -eq 0 ]; then
    echo "no *_fuzz binaries in $dir" >&2
    exit 1
fi
exit "$failed"
