# SPDX-License-Identifier: GPL-3.0-or-later
# --help, --version and wrong usage of both programs, run as users run them:
# cmake -DEDITOR=<lumetra-editor> -DTOOL=<lumetra-tool> -DVERSION=<x.y.z> -P help_version_check.cmake
if(NOT EDITOR OR NOT TOOL OR NOT VERSION)
  message(FATAL_ERROR "usage: cmake -DEDITOR=<exe> -DTOOL=<exe> -DVERSION=<x.y.z> -P help_version_check.cmake")
endif()

# Runs PROGRAM with the arguments after ARGS and checks the exit code and which stream
# holds the text: OUT_MATCHES / ERR_MATCHES are regular expressions, an absent one means empty.
function(expect program code)
  cmake_parse_arguments(E "" "OUT_MATCHES;ERR_MATCHES" "ARGS" ${ARGN})
  execute_process(COMMAND "${program}" ${E_ARGS}
                  RESULT_VARIABLE got OUTPUT_VARIABLE out ERROR_VARIABLE err)
  get_filename_component(name "${program}" NAME)
  set(what "${name} ${E_ARGS}: exit ${got}, stdout '${out}', stderr '${err}'")
  if(NOT got STREQUAL "${code}")
    message(FATAL_ERROR "${what} (expected exit ${code})")
  endif()
  foreach(stream OUT ERR)
    string(TOLOWER "${stream}" var)
    if(DEFINED E_${stream}_MATCHES)
      if(NOT "${${var}}" MATCHES "${E_${stream}_MATCHES}")
        message(FATAL_ERROR "${what} (std${var} should match '${E_${stream}_MATCHES}')")
      endif()
    elseif(NOT "${${var}}" STREQUAL "")
      message(FATAL_ERROR "${what} (std${var} should be empty)")
    endif()
  endforeach()
endfunction()

string(REPLACE "." "\\." version "${VERSION}")
expect("${EDITOR}" 0 ARGS --help OUT_MATCHES "^Usage: lumetra-editor .*--version")
expect("${EDITOR}" 0 ARGS -h OUT_MATCHES "^Usage: lumetra-editor ")
# The version line, then the copyright and the licence as GNU programs state them.
set(licence "\nCopyright \\(C\\) [0-9]+ [^\n]+\nLicense GPLv3\\+: GNU GPL version 3 or later <[^\n]+>\\.\n[^\n]+\n[^\n]+\n$")
expect("${EDITOR}" 0 ARGS --version OUT_MATCHES "^lumetra-editor .* ${version}${licence}")
expect("${EDITOR}" 2 ARGS --bogus ERR_MATCHES "bogus.*Usage: lumetra-editor ")
expect("${EDITOR}" 2 ARGS a.LM2 b.LM2 ERR_MATCHES "Usage: lumetra-editor ")

expect("${TOOL}" 0 ARGS --help OUT_MATCHES "^usage: lumetra-tool .*--version")
expect("${TOOL}" 0 ARGS --version OUT_MATCHES "^lumetra-tool ${version}${licence}")
expect("${TOOL}" 2 ARGS --bogus ERR_MATCHES "usage: lumetra-tool ")
expect("${TOOL}" 2 ARGS bogus ERR_MATCHES "unknown command 'bogus'.*usage: lumetra-tool ")
