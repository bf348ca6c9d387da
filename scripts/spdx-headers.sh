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

list_files() {
  if [ $# -gt 0 ]; then
    printf '%s\n' "$@"
  elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard
  else
    find . -path './build*' -prune -o -path './.git' -prune -o -type f -print | sed 's|^\./||'
  fi
}

# Only shell built-ins per file, so that a check of the whole tree takes moments.
missing=0
while IFS= read -r file; do
  [ -f "$file" ] || continue
  first= second=
  { IFS= read -r first || true; IFS= read -r second || true; } <"$file"
  # The comment that starts the line: C++ sources, CMake files, shell and Python scripts, and
  # executable scripts with a shebang; other files are no source, script or build file.
  case "$file" in
    *.cpp | *.h | *.hpp | *.c) comment="//" ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.py) comment="#" ;;
    *) if [ -x "$file" ] && [[ $first == '#!'* ]]; then comment="#"; else continue; fi ;;
  esac
  wanted="$comment $licence"
  # Its place: the second line after a shebang, else the first.
  if [[ $first == '#!'* ]]; then line=2 current=$second; else line=1 current=$first; fi
  [ "$current" = "$wanted" ] && continue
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
