# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real lumetra-tool binary: cmake -DTOOL=<exe> -DWORK=<dir> -P cli_check.cmake
if(NOT TOOL OR NOT WORK)
  message(FATAL_ERROR "usage: cmake -DTOOL=<lumetra-tool> -DWORK=<dir> -P cli_check.cmake")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(run_tool)
  execute_process(COMMAND "${TOOL}" ${ARGN}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(code "${code}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

# A full session.
run_tool(new 1600 "${WORK}/Full.LM2")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "new 1600 failed (${code}): ${err}")
endif()
file(SIZE "${WORK}/Full.LM2" size)
if(NOT size EQUAL 72000)
  message(FATAL_ERROR "new 1600 made ${size} bytes, expected 72000")
endif()

# Its JSON listing parses, has every record, and marks the first and last ones.
run_tool(show --json "${WORK}/Full.LM2")
if(NOT code EQUAL 0 OR NOT out MATCHES "\"DeviceCode\"")
  message(FATAL_ERROR "show --json failed (${code}): ${err}")
endif()
string(JSON records ERROR_VARIABLE json_error LENGTH "${out}")
if(json_error OR NOT records EQUAL 1600)
  message(FATAL_ERROR "show --json: ${records} records, ${json_error}")
endif()
string(JSON first_flags GET "${out}" 0 DeviceCode 7)
string(JSON last_flags GET "${out}" 1599 OptFlagsA)
string(JSON last_num GET "${out}" 1599 SegNum)
if(NOT first_flags EQUAL 104 OR NOT last_flags EQUAL 212 OR NOT last_num EQUAL 1600)
  message(FATAL_ERROR "show --json: OptFlagsA ${first_flags} ... ${last_flags}, last SegNum ${last_num}")
endif()

# A short file is refused, on stderr, and left alone.
file(WRITE "${WORK}/Short.LM2" "0123456789012345678901234567890123456789abcd")
run_tool(show "${WORK}/Short.LM2")
if(code EQUAL 0 OR NOT err MATCHES "Improper file structure or file corrupt\\." OR NOT out STREQUAL "")
  message(FATAL_ERROR "show of a 44-byte file: code ${code}, stdout '${out}', stderr '${err}'")
endif()

# recode keeps a session that is already coded byte for byte.
file(SHA256 "${WORK}/Full.LM2" before)
run_tool(recode "${WORK}/Full.LM2")
file(SHA256 "${WORK}/Full.LM2" after)
if(NOT code EQUAL 0 OR NOT before STREQUAL after)
  message(FATAL_ERROR "recode of a coded session changed it (${code}): ${err}")
endif()

run_tool(new 0 "${WORK}/None.LM2")
if(NOT code EQUAL 2 OR NOT err MATCHES "at least one segment" OR EXISTS "${WORK}/None.LM2")
  message(FATAL_ERROR "new 0: code ${code}, stderr '${err}'")
endif()

file(REMOVE_RECURSE "${WORK}")
