# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installation and the Debian package.
#
#   <prefix>/lib/zwikko/zwikko         the program, with the sample deck beside it
#   <prefix>/lib/zwikko/*.jpg          (it takes its pictures from its own folder)
#   <prefix>/bin/zwikko                relative link to ../lib/zwikko/zwikko
#   <prefix>/bin/zwikko-deck           sets the game up in a folder of one's own photos
#   <prefix>/share/applications, share/metainfo, share/icons/hicolor
#   <prefix>/share/man/man6            zwikko.6.gz, zwikko-deck.6.gz
#   <prefix>/share/man/de/man6         the same in German
#   <prefix>/share/doc/zwikko          copyright, changelog.gz (Debian's formats)
set(ZWIKKO_APP_ID org.example.zwikko)
# Installing and packaging take what is built and build nothing themselves:
# scripts/package builds first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
set(ZWIKKO_LIBDIR lib/zwikko)
set(ZWIKKO_ICON_SIZES 16 22 24 32 48 64 128 256)

if(TARGET zwikko)
  install(TARGETS zwikko RUNTIME DESTINATION ${ZWIKKO_LIBDIR})
endif()

# The sample deck is written by the build next to the program; taken at install
# time, so that the rule does not depend on the deck's file names.
install(CODE "
  set(deck_dir \"${CMAKE_BINARY_DIR}\")
  # file(INSTALL) adds DESTDIR itself; file(MAKE_DIRECTORY) and file(CREATE_LINK) do not.
  set(lib_dir \"\${CMAKE_INSTALL_PREFIX}/${ZWIKKO_LIBDIR}\")
  file(GLOB deck LIST_DIRECTORIES false \"\${deck_dir}/*.jpg\")
  list(LENGTH deck count)
  if(NOT count EQUAL 18)
    message(FATAL_ERROR \"zwikko: \${count} sample pictures in \${deck_dir}, 18 expected; build the sample_deck target first\")
  endif()
  file(INSTALL \${deck} DESTINATION \"\${lib_dir}\" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/zwikko -> ../${ZWIKKO_LIBDIR}/zwikko\")
  file(CREATE_LINK ../${ZWIKKO_LIBDIR}/zwikko \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/zwikko\" SYMBOLIC)
")

install(TARGETS zwikko-deck RUNTIME DESTINATION bin)
install(FILES ${PROJECT_SOURCE_DIR}/data/${ZWIKKO_APP_ID}.desktop ${PROJECT_SOURCE_DIR}/data/${ZWIKKO_APP_ID}.photos.desktop
        DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/${ZWIKKO_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size ${ZWIKKO_ICON_SIZES})
  install(FILES ${PROJECT_SOURCE_DIR}/data/icons/zwikko-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME zwikko.png)
endforeach()

# Manual pages and the changelog are installed compressed, as Debian wants them
# (gzip -9n: no name and no time stamp inside, so the same source gives the
# same bytes). Each lands under compressed/ at its source path.
set(ZWIKKO_COMPRESSED_DIR ${CMAKE_BINARY_DIR}/compressed)
set(ZWIKKO_COMPRESSED)
foreach(file docs/zwikko.6 docs/zwikko-deck.6 docs/de/zwikko.6 docs/de/zwikko-deck.6
        packaging/changelog)
  set(out ${ZWIKKO_COMPRESSED_DIR}/${file}.gz)
  get_filename_component(out_dir ${out} DIRECTORY)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND sh -c "gzip -9nc \"$1\" >\"$2\"" sh ${PROJECT_SOURCE_DIR}/${file} ${out}
    DEPENDS ${PROJECT_SOURCE_DIR}/${file}
    COMMENT "Compressing ${file}"
    VERBATIM)
  list(APPEND ZWIKKO_COMPRESSED ${out})
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${ZWIKKO_COMPRESSED})

foreach(lang_dir "" de/)
  install(FILES ${ZWIKKO_COMPRESSED_DIR}/docs/${lang_dir}zwikko.6.gz
                ${ZWIKKO_COMPRESSED_DIR}/docs/${lang_dir}zwikko-deck.6.gz
          DESTINATION share/man/${lang_dir}man6)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
              ${ZWIKKO_COMPRESSED_DIR}/packaging/changelog.gz
        DESTINATION share/doc/zwikko)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zwikko)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zwikko")
# The project has no domain of its own: example.org is reserved for examples
# (RFC 2606), so the address is well-formed and reaches no one by mistake.
set(CPACK_PACKAGE_CONTACT "The Zwikko developers <zwikko@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "memory card game for two players")
# CPack starts each line after the first with one space itself; a line that
# began with a second space would be shown verbatim.
set(CPACK_PACKAGE_DESCRIPTION [=[
Thirty-six cards lie face down: eighteen pairs. Two players take turns
uncovering two cards; whoever finds a pair keeps it and moves again.
.
The cards show the JPEG pictures beside the program, or in a folder named
on the command line; zwikko-deck adds a desktop menu entry that plays with
a folder of one's own photos. The user interface is German.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": Debian wants the commands of a package in that section in
# /usr/games, and Zwikko's commands live in /usr/bin, on everyone's PATH.
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not seen by dpkg-shlibdeps: the faces the program draws with. (Qt's xcb
# platform plugin comes with libqt6gui6, which shlibdeps finds.)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
