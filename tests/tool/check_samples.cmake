# SPDX-License-Identifier: GPL-3.0-or-later
# The sample sessions the package ships pass the check without errors:
# cmake -DTOOL=<lumetra-tool> -DARCHIVE=<Lmtr2Seshns.tar.gz> -DWORK=<dir> -P check_samples.cmake
if(NOT TOOL OR NOT ARCHIVE OR NOT WORK)
  message(FATAL_ERROR "usage: cmake -DTOOL=<lumetra-tool> -DARCHIVE=<archive> -DWORK=<dir> -P check_samples.cmake")
endif()
file(REMOVE_RECURSE "${WORK}")
file(ARCHIVE_EXTRACT INPUT "${ARCHIVE}" DESTINATION "${WORK}")
file(GLOB_RECURSE sessions "${WORK}/*.LM2" "${WORK}/*.LA2")
list(LENGTH sessions count)
if(count EQUAL 0)
  message(FATAL_ERROR "no sample sessions in ${ARCHIVE}")
endif()
execute_process(COMMAND "${TOOL}" check ${sessions} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "check of the samples failed (${code}):\n${out}${err}")
endif()
message(STATUS "${count} sample files checked without errors")
