# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` lays out, and the Debian package CPack builds from it.
include(GNUInstallDirs)

set(LUMETRA_RESOURCES ${PROJECT_SOURCE_DIR}/resources)
set(LUMETRA_METAINFO org.lumetra.SessionEditor.metainfo.xml)

install(TARGETS lumetra-editor lumetra-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Both programs resolve every symbol at start, so that their relocation table can be made
# read-only at once (full RELRO), as Debian builds its programs.
foreach(program lumetra-editor lumetra-tool)
  target_link_options(${program} PRIVATE LINKER:-z,now)
endforeach()
# A stripped install (cpack, cmake --install --strip) also drops the compiler's version notes,
# as Debian's packaging tools do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program lumetra-editor lumetra-tool)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")
install(FILES ${LUMETRA_RESOURCES}/lumetra-editor.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${LUMETRA_RESOURCES}/lumetra-editor-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME lumetra-editor.xml)
install(FILES ${LUMETRA_RESOURCES}/${LUMETRA_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${LUMETRA_RESOURCES}/lumetra-editor.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The fixed-size icons are rendered from the one drawing at build time.
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
  set(icon_files)
  foreach(size 16 22 24 32 48 64 128 256)
    set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/lumetra-editor.png)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
                               ${LUMETRA_RESOURCES}/lumetra-editor.svg
                       DEPENDS ${LUMETRA_RESOURCES}/lumetra-editor.svg
                       COMMENT "Rendering the ${size}x${size} icon" VERBATIM)
    list(APPEND icon_files ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(lumetra_icons ALL DEPENDS ${icon_files})
else()
  message(WARNING "rsvg-convert (librsvg2-bin) not found: only the scalable icon is installed")
endif()

# The factory sessions that File > Load Factory Sessions unpacks.
set(LUMETRA_FACTORY_ARCHIVE ${CMAKE_BINARY_DIR}/factory/Lmtr2Seshns.tar.gz)
add_custom_command(OUTPUT ${LUMETRA_FACTORY_ARCHIVE}
                   COMMAND ${PROJECT_SOURCE_DIR}/scripts/make-samples.sh ${LUMETRA_FACTORY_ARCHIVE}
                           ${CMAKE_BINARY_DIR}
                   DEPENDS lumetra-tool lumetra-samples ${PROJECT_SOURCE_DIR}/scripts/make-samples.sh
                   COMMENT "Making the factory sessions" VERBATIM)
add_custom_target(lumetra_factory_sessions ALL DEPENDS ${LUMETRA_FACTORY_ARCHIVE})
install(FILES ${LUMETRA_FACTORY_ARCHIVE} DESTINATION ${CMAKE_INSTALL_DATADIR}/lumetra-editor)

# The manual pages, made by help2man from each program's own --help and --version, so they
# list exactly the options and commands the programs know; docs/man adds the sections --help
# has no room for (exit status, files, examples). Dated by the newest changelog entry, so a
# rebuild makes the same pages.
set(LUMETRA_CHANGELOG ${PROJECT_SOURCE_DIR}/debian/changelog)
file(STRINGS ${LUMETRA_CHANGELOG} changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE ".*>  " "" changelog_date "${changelog_trailer}")
execute_process(COMMAND date -d "${changelog_date}" +%s OUTPUT_VARIABLE changelog_epoch
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
find_program(HELP2MAN help2man REQUIRED)
set(man_targets)
foreach(program lumetra-editor lumetra-tool)
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
  set(include ${PROJECT_SOURCE_DIR}/docs/man/${program}.h2m)
  # A sanitized build's program must not fail on Qt's allocations kept until the end.
  add_custom_command(OUTPUT ${page} ${page}.gz
                     COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${changelog_epoch}
                             ASAN_OPTIONS=detect_leaks=0
                             ${HELP2MAN} --no-info --section 1 --include ${include}
                             --manual "User Commands" --output ${page} $<TARGET_FILE:${program}>
                     COMMAND gzip -9 -n -f -k ${page}
                     DEPENDS ${program} ${include} ${LUMETRA_CHANGELOG}
                     COMMENT "Writing the manual page ${program}(1)" VERBATIM)
  add_custom_target(${program}_man ALL DEPENDS ${page})
  list(APPEND man_targets ${program}_man)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(lumetra_man_pages DEPENDS ${man_targets})

# The package's documents, where Debian keeps them: the copyright and the changelog of this
# native package, compressed as its policy asks.
set(LUMETRA_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/lumetra-editor)
set(changelog_gz ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
                   COMMAND gzip -9 -n -c ${LUMETRA_CHANGELOG} > ${changelog_gz}
                   DEPENDS ${LUMETRA_CHANGELOG} COMMENT "Compressing the changelog")
add_custom_target(lumetra_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright ${changelog_gz} DESTINATION ${LUMETRA_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/debian/lumetra-editor.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME lumetra-editor)

if(LUMETRA_BUILD_TESTS)
  # Installs into a staging folder and checks the layout with the desktop's own validators.
  add_test(NAME install_layout
           COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DSTAGE=${CMAKE_BINARY_DIR}/install-check
                   -DVERSION=${PROJECT_VERSION} -DMETAINFO=${LUMETRA_METAINFO}
                   -P ${PROJECT_SOURCE_DIR}/tests/packaging/install_check.cmake)
  # The editor's manual page names every file of the home folder the README's table lists.
  add_test(NAME manual_files
           COMMAND ${CMAKE_COMMAND} -DREADME=${PROJECT_SOURCE_DIR}/README.md
                   -DPAGE=${CMAKE_BINARY_DIR}/man/lumetra-editor.1
                   -P ${PROJECT_SOURCE_DIR}/tests/packaging/manual_files_check.cmake)
endif()

# cpack -G DEB in the build folder (scripts/make-deb.sh) makes the Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumetra-editor)
set(CPACK_PACKAGE_VENDOR "Lumetra Session Editor developers")
set(CPACK_PACKAGE_CONTACT "Lumetra Session Editor developers <maintainer@lumetra.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "light-and-sound session editor for the Lumetra device")
# The long description as Debian's control file wants it: lines of at most 80 characters
# (CPack adds the leading space), a lone "." for an empty line.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "The Lumetra is a light-and-sound device with two flickering light channels\n"
       "and a sound generator. This editor builds and edits its sessions, tables of\n"
       "up to 1600 segments, runs them on the device over a serial line, and loads\n"
       "albums, sound tables and firmware into it.\n"
       ".\n"
       "The package also holds lumetra-tool, which does the same work on files from\n"
       "scripts and can simulate the device, and the factory sample sessions.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# Depends: the libraries the programs link, with the versions their symbols need, as
# dpkg-shlibdeps (dpkg-dev) reads them from the programs. The xcb platform plugin the editor
# loads is part of libqt6gui6; the factory sessions are unpacked with tar, which every Debian
# system has.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
