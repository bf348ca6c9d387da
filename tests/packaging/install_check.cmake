# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a staging folder and checks what a desktop needs of it:
# cmake -DBUILD=<build dir> -DSTAGE=<dir> -DVERSION=<x.y.z> -DMETAINFO=<file name> -P install_check.cmake
foreach(var BUILD STAGE VERSION METAINFO)
  if(NOT ${var})
    message(FATAL_ERROR "usage: cmake -DBUILD=<dir> -DSTAGE=<dir> -DVERSION=<x.y.z> -DMETAINFO=<name> -P install_check.cmake")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command}: exit ${code}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${STAGE}")
run(${CMAKE_COMMAND} --install "${BUILD}" --prefix "${STAGE}")

set(share "${STAGE}/share")
foreach(file bin/lumetra-editor bin/lumetra-tool
             share/applications/lumetra-editor.desktop
             share/mime/packages/lumetra-editor.xml
             share/metainfo/${METAINFO}
             share/icons/hicolor/scalable/apps/lumetra-editor.svg
             share/icons/hicolor/16x16/apps/lumetra-editor.png
             share/icons/hicolor/48x48/apps/lumetra-editor.png
             share/icons/hicolor/256x256/apps/lumetra-editor.png
             share/lumetra-editor/Lmtr2Seshns.tar.gz
             share/man/man1/lumetra-editor.1.gz
             share/man/man1/lumetra-tool.1.gz
             share/doc/lumetra-editor/copyright
             share/doc/lumetra-editor/changelog.gz)
  if(NOT EXISTS "${STAGE}/${file}")
    message(FATAL_ERROR "cmake --install did not lay out ${file}")
  endif()
endforeach()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)
run(${DESKTOP_FILE_VALIDATE} "${share}/applications/lumetra-editor.desktop")
run(${APPSTREAMCLI} validate --no-net "${share}/metainfo/${METAINFO}")

file(READ "${share}/metainfo/${METAINFO}" metainfo)
string(FIND "${metainfo}" "<release version=\"${VERSION}\"" release)
if(release EQUAL -1)
  message(FATAL_ERROR "${METAINFO} names no release ${VERSION}: add it to its <releases>")
endif()

# The changelog and the AppStream file name the same releases with the same dates, the newest
# being this version.
run(gzip -dc "${share}/doc/lumetra-editor/changelog.gz")
string(REGEX MATCHALL "(^|\n)lumetra-editor \\([^)]+\\)" headers "${out}")
string(REGEX MATCHALL "\n -- [^\n]*>  [^\n]+" trailers "${out}")
list(LENGTH headers entries)
list(LENGTH trailers dated)
string(REGEX MATCHALL "<release " releases "${metainfo}")
list(LENGTH releases listed)
if(entries EQUAL 0 OR NOT entries EQUAL dated OR NOT entries EQUAL listed)
  message(FATAL_ERROR "the changelog has ${entries} entries (${dated} dated), ${METAINFO} ${listed} releases:\n${out}")
endif()
math(EXPR last "${entries} - 1")
foreach(i RANGE ${last})
  list(GET headers ${i} header)
  list(GET trailers ${i} trailer)
  string(REGEX REPLACE ".*\\((.*)\\)" "\\1" version "${header}")
  string(REGEX REPLACE ".*>  " "" date "${trailer}")
  run(date -u -d "${date}" +%F)
  string(STRIP "${out}" day)
  if(i EQUAL 0 AND NOT version STREQUAL VERSION)
    message(FATAL_ERROR "the changelog's newest entry is ${version}, the program ${VERSION}")
  endif()
  string(FIND "${metainfo}" "<release version=\"${version}\" date=\"${day}\"" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${METAINFO} has no <release version=\"${version}\" date=\"${day}\">")
  endif()
endforeach()

# The MIME package must compile and tie .LM2 names (any case) to the session type.
find_program(UPDATE_MIME_DATABASE update-mime-database)
if(UPDATE_MIME_DATABASE)
  run(${UPDATE_MIME_DATABASE} "${share}/mime")
  file(READ "${share}/mime/globs2" globs)
  if(NOT globs MATCHES "application/x-lumetra-session:\\*\\.lm2")
    message(FATAL_ERROR "the MIME database has no *.lm2 glob: ${globs}")
  endif()
endif()

# The factory sessions sit at the top of the archive, as the unpacker expects them.
run(tar -tzf "${share}/lumetra-editor/Lmtr2Seshns.tar.gz")
foreach(name Relaxation.LM2 Focus.LM2 Supplemental.LM2 Biofeedback.LM2 Samples.LA2 Samples.snd)
  if(NOT out MATCHES "(^|\n)${name}\n")
    message(FATAL_ERROR "the factory sessions lack ${name}: ${out}")
  endif()
endforeach()

# The programs are whole in themselves: nothing of theirs is installed beside them as a
# library, and they run from their new place, the tool drawing a timeline as SVG.
file(GLOB_RECURSE libraries "${STAGE}/lib*/*")
if(libraries)
  message(FATAL_ERROR "cmake --install laid out libraries the programs do not use: ${libraries}")
endif()
run("${STAGE}/bin/lumetra-editor" --version)
run("${STAGE}/bin/lumetra-tool" --version)
run("${STAGE}/bin/lumetra-tool" new 3 "${STAGE}/Check.LM2")
run(${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
    "${STAGE}/bin/lumetra-tool" graph -o "${STAGE}/Check.svg" "${STAGE}/Check.LM2")
file(READ "${STAGE}/Check.svg" svg LIMIT 400)
if(NOT svg MATCHES "<svg")
  message(FATAL_ERROR "the installed tool wrote no SVG: ${svg}")
endif()
file(REMOVE_RECURSE "${STAGE}")
