#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Gives every source, script and build file of the project the licence's SPDX line as its first
# line (after a shebang), and leaves files that have it alone, so it can run again at any time.
#   scripts/spdx-headers.sh            add the line where it is missing
#   scripts/spdx-headers.sh --check    only name the files without it; exit 1 if there are any
#   scripts/spdx-headers.sh [--check] FILE...   the same for the files given
# Without files it takes the files git knows (tracked or new, not ignored) or, outside a git
# checkout, every file under the project's folder but the build folders.
set -euo pipefail
cd "$(dirname "$0")/.."
readonly licence="SPDX-License-Identifier: GPL-3.0-or-later"

check=false
if [ "${1:-}" = --check ]; then check=true; shift; fi

# The comment that starts the line in FILE, or nothing when the file is no source, script or
# build file: C++ sources, CMake files, shell and Python scripts and executable scripts with a
# shebang.
comment_of() {
  case "$1" in
    *.cpp | *.h | *.hpp | *.c) echo "//" ;;
    */CMakeLists.txt | CMakeLists.txt | *.cmake | *.sh | *.py) echo "#" ;;
    *) if [ -x "$1" ] && [ "$(head -c 2 "$1")" = "#!" ]; then echo "#"; fi ;;
  esac
}

# The line the SPDX line belongs on: 2 after a shebang, else 1.
spdx_line_number() {
  if [ "$(head -c 2 "$1")" = "#!" ]; then echo 2; else echo 1; fi
}

list_files() {
  if [ $# -gt 0 ]; then
    printf '%s\n' "$@"
  elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard
  else
    find . -path './build*' -prune -o -path './.git' -prune -o -type f -print | sed 's|^\./||'
  fi
}

missing=0
while IFS= read -r file; do
  [ -f "$file" ] || continue
  comment=$(comment_of "$file")
  [ -n "$comment" ] || continue
  line=$(spdx_line_number "$file")
  wanted="$comment $licence"
  [ "$(sed -n "${line}p" "$file")" = "$wanted" ] && continue
  if $check; then
    echo "$file: line $line is not '$wanted'"
    missing=$((missing + 1))
  elif [ "$line" -eq 2 ]; then
    sed -i "1a\\$wanted" "$file"
  elif [ -s "$file" ]; then
    sed -i "1i\\$wanted" "$file"
  else
    echo "$wanted" >"$file"
  fi
done < <(list_files "$@")

if $check && [ "$missing" -gt 0 ]; then
  echo "$missing file(s) lack the SPDX line; scripts/spdx-headers.sh adds it" >&2
  exit 1
fi
