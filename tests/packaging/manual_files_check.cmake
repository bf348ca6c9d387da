# SPDX-License-Identifier: GPL-3.0-or-later
# The editor's manual page describes every file of the home folder that the README's table
# lists, each under its own entry:
# cmake -DREADME=<README.md> -DPAGE=<lumetra-editor.1> -P manual_files_check.cmake
cmake_policy(SET CMP0057 NEW)
if(NOT README OR NOT PAGE)
  message(FATAL_ERROR "usage: cmake -DREADME=<README.md> -DPAGE=<page.1> -P manual_files_check.cmake")
endif()
file(READ "${README}" readme)
string(REGEX MATCH "\n\\| file \\| what it holds \\|\n[^\n]*\n(\\|[^\n]*\n)+" table "${readme}")
string(REGEX MATCHALL "\n\\| `[^`]+` \\|" rows "${table}")
if(NOT rows)
  message(FATAL_ERROR "${README} has no table of the home folder's files")
endif()
file(STRINGS "${PAGE}" entries REGEX "^\\.I ")
foreach(row IN LISTS rows)
  string(REGEX REPLACE "\n\\| `([^`]+)` \\|" "\\1" name "${row}")
  if(NOT ".I ${name}" IN_LIST entries)
    message(FATAL_ERROR "${PAGE} has no entry for ${name}, which the README's table lists")
  endif()
endforeach()
