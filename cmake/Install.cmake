# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installation. The folders are variables, relative to the prefix; the Debian
# package (debian/rules) sets them to the games layout:
#
#                       default          debian/rules
#   program             lib/zwikko       lib/games/zwikko     ZWIKKO_LIBDIR
#   sample deck         share/zwikko     share/games/zwikko   ZWIKKO_DATADIR
#   commands            bin              games                CMAKE_INSTALL_BINDIR
#
# The program takes its pictures from its own folder, so every sample picture
# in ZWIKKO_DATADIR has a relative link of its name beside the program, and
# <bindir>/zwikko is a relative link to the program. Every program installed
# by install(TARGETS) without a destination (zwikko-deck among them) lands in
# CMAKE_INSTALL_BINDIR too. Besides: the menu entry, AppStream data and icons
# under share/ (the game's and "Zwikko – own photos …", which runs
# zwikko-deck --choose), the manual pages (English and German) in section 6.
# zwikko-deck's copy worker goes beside the program, where zwikko-deck finds
# it by the relative path from its own folder.
include(GNUInstallDirs)
set(ZWIKKO_APP_ID org.example.zwikko)
set(ZWIKKO_LIBDIR lib/zwikko CACHE STRING "Folder of the program, relative to the prefix")
set(ZWIKKO_DATADIR share/zwikko CACHE STRING "Folder of the sample deck, relative to the prefix")
# Installing takes what is built and builds nothing itself.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
set(ZWIKKO_ICON_SIZES 16 22 24 32 48 64 128 256)

install(TARGETS zwikko RUNTIME DESTINATION ${ZWIKKO_LIBDIR})

# The sample deck is written by the build next to the program; taken at install
# time, so that the rule does not depend on the deck's file names. Links are
# relative, so that the tree works wherever DESTDIR puts it.
file(RELATIVE_PATH zwikko_lib_to_data /${ZWIKKO_LIBDIR} /${ZWIKKO_DATADIR})
file(RELATIVE_PATH zwikko_bin_to_program /${CMAKE_INSTALL_BINDIR} /${ZWIKKO_LIBDIR}/zwikko)
install(CODE "
  set(deck_dir \"${CMAKE_BINARY_DIR}\")
  # file(INSTALL) adds DESTDIR itself; file(MAKE_DIRECTORY) and file(CREATE_LINK) do not.
  set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  file(GLOB deck LIST_DIRECTORIES false \"\${deck_dir}/*.jpg\")
  list(LENGTH deck count)
  if(NOT count EQUAL 18)
    message(FATAL_ERROR \"zwikko: \${count} sample pictures in \${deck_dir}, 18 expected; build the sample_deck target first\")
  endif()
  file(INSTALL \${deck} DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${ZWIKKO_DATADIR}\"
       PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  if(NOT \"${zwikko_lib_to_data}\" STREQUAL \"\")
    file(MAKE_DIRECTORY \"\${root}/${ZWIKKO_LIBDIR}\")
    foreach(picture \${deck})
      get_filename_component(name \${picture} NAME)
      message(STATUS \"Installing: \${root}/${ZWIKKO_LIBDIR}/\${name} -> ${zwikko_lib_to_data}/\${name}\")
      file(CREATE_LINK ${zwikko_lib_to_data}/\${name} \"\${root}/${ZWIKKO_LIBDIR}/\${name}\" SYMBOLIC)
    endforeach()
  endif()
  file(MAKE_DIRECTORY \"\${root}/${CMAKE_INSTALL_BINDIR}\")
  message(STATUS \"Installing: \${root}/${CMAKE_INSTALL_BINDIR}/zwikko -> ${zwikko_bin_to_program}\")
  file(CREATE_LINK ${zwikko_bin_to_program} \"\${root}/${CMAKE_INSTALL_BINDIR}/zwikko\" SYMBOLIC)
")

install(TARGETS zwikko-deck)
install(TARGETS zwikko-deck-worker RUNTIME DESTINATION ${ZWIKKO_LIBDIR})
file(RELATIVE_PATH zwikko_bin_to_lib /${CMAKE_INSTALL_BINDIR} /${ZWIKKO_LIBDIR})
target_compile_definitions(zwikko_deck_core PRIVATE ZWIKKO_WORKER_FROM_BINDIR="${zwikko_bin_to_lib}")
install(FILES ${PROJECT_SOURCE_DIR}/data/${ZWIKKO_APP_ID}.desktop
              ${PROJECT_SOURCE_DIR}/data/${ZWIKKO_APP_ID}.photos.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/${ZWIKKO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
foreach(size ${ZWIKKO_ICON_SIZES})
  install(FILES ${PROJECT_SOURCE_DIR}/data/icons/zwikko-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
          RENAME zwikko.png)
endforeach()

# Manual pages are installed compressed, as Debian wants them (gzip -9n: no
# name and no time stamp inside, so the same source gives the same bytes).
# Each lands under compressed/ at its source path.
set(ZWIKKO_COMPRESSED_DIR ${CMAKE_BINARY_DIR}/compressed)
set(ZWIKKO_COMPRESSED)
foreach(file docs/zwikko.6 docs/zwikko-deck.6 docs/de/zwikko.6 docs/de/zwikko-deck.6)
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
          DESTINATION ${CMAKE_INSTALL_MANDIR}/${lang_dir}man6)
endforeach()
