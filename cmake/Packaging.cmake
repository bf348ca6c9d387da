# What `cmake --install` lays out, and the Debian package CPack builds from it.
include(GNUInstallDirs)

set(LUMETRA_RESOURCES ${PROJECT_SOURCE_DIR}/resources)
set(LUMETRA_METAINFO org.lumetra.SessionEditor.metainfo.xml)

install(TARGETS lumetra-editor lumetra-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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

if(LUMETRA_BUILD_TESTS)
  # Installs into a staging folder and checks the layout with the desktop's own validators.
  add_test(NAME install_layout
           COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DSTAGE=${CMAKE_BINARY_DIR}/install-check
                   -DVERSION=${PROJECT_VERSION} -DMETAINFO=${LUMETRA_METAINFO}
                   -P ${PROJECT_SOURCE_DIR}/tests/packaging/install_check.cmake)
endif()

# cpack -G DEB in the build folder (scripts/make-deb.sh) makes the Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumetra-editor)
set(CPACK_PACKAGE_VENDOR "Lumetra Session Editor developers")
set(CPACK_PACKAGE_CONTACT "Lumetra Session Editor developers <maintainer@lumetra.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "session editor and PC interface for the Lumetra light-and-sound device")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "Builds and edits the Lumetra's light-and-sound sessions, runs them on the device\n"
       "over a serial line, and loads albums, sound tables and firmware into it.\n"
       "Includes lumetra-tool, the command-line companion, with a device simulator.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The Qt 6 runtime of Debian 12 (its xcb platform plugin is part of libqt6gui6) and the C and
# C++ runtimes at the versions dpkg-shlibdeps finds for these programs; tar unpacks the
# factory sessions.
string(CONCAT CPACK_DEBIAN_PACKAGE_DEPENDS
       "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), "
       "libqt6printsupport6 (>= 6.4), libqt6serialport6 (>= 6.4), libqt6svg6 (>= 6.4), "
       "libc6 (>= 2.34), libstdc++6 (>= 11), libgcc-s1 (>= 3.0), tar")
include(CPack)
