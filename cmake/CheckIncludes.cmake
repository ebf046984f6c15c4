# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake -DROOT=<source tree> -P CheckIncludes.cmake
#
# Reads the #include lines of the program's folders and fails on every one that
# points against the direction of the house:
#
#   app -> view -> pictures -> game      (each may also use everything to its right)
#   app, view, pictures -> platform -> Qt, libjpeg, libexif
#   deck -> libvips, and Qt in its dialogs (deck/choose.*)
#
# game and platform include nothing of each other; tools/ (the JPEG writer,
# the sample deck, the board renderer) may use the program, the program never
# uses tools/. bench/ may use the program, tools/ and the tests' support, and
# measures against Qt, libjpeg and libexif called directly. Qt, libjpeg and
# libexif headers appear only in platform/qt/ (and the platform's test driver
# in platform/testing/, libjpeg in tools/, all three in bench/); platform/qt/
# headers are included only inside platform/. The deck tool is a program of
# its own: of the game it may include only the shared constants
# (game/pair_count.h), and libvips is included only in deck/ (and bench/).
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P CheckIncludes.cmake")
endif()

set(allowed_game game)
set(allowed_platform platform)
set(allowed_pictures pictures game platform)
set(allowed_view view pictures game platform)
set(allowed_app app view pictures game platform)
set(allowed_tools tools view pictures game platform)
set(allowed_deck deck game)
set(allowed_bench bench app view pictures game platform tools tests deck)

set(faults 0)
foreach(folder game platform pictures view app tools bench deck)
  file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${ROOT}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    string(REGEX MATCH "^(platform/(qt|testing)/|deck/(choose|desktop_session)\\.)" platform_inner ${source})
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" header "${line}")
      set(fault "")
      if(line MATCHES "\"")
        string(REGEX MATCH "^[^/]+" target "${header}")
        if(NOT target IN_LIST allowed_${folder})
          set(fault "${folder}/ may not include ${target}/")
        elseif(header MATCHES "^platform/qt/" AND NOT folder STREQUAL "platform")
          set(fault "platform/qt/ is the platform's inside")
        elseif(folder STREQUAL "deck" AND header MATCHES "^game/" AND
               NOT header STREQUAL "game/pair_count.h")
          set(fault "deck/ shares only game/pair_count.h with the game")
        endif()
      elseif(header MATCHES "^(Q[A-Za-z]*|Qt[A-Za-z]*/.*)$")
        if(NOT platform_inner AND NOT folder STREQUAL "bench")
          set(fault "Qt only in platform/qt/, the deck's dialogs and bench/")
        endif()
      elseif(header MATCHES "^(jpeglib|jerror|jconfig|jmorecfg)\\.h$")
        if(NOT source MATCHES "^(platform/qt|tools|bench)/")
          set(fault "libjpeg only in platform/qt/, tools/ and bench/")
        endif()
      elseif(header MATCHES "^vips/")
        if(NOT folder MATCHES "^(deck|bench)$")
          set(fault "libvips only in deck/ and bench/")
        endif()
      elseif(header MATCHES "^libexif/")
        if(NOT source MATCHES "^(platform/qt|bench)/")
          set(fault "libexif only in platform/qt/ and bench/")
        endif()
      endif()
      if(fault)
        message(SEND_ERROR "${source}: #include ${header}: ${fault}")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) against the direction of the house")
endif()
message(STATUS "Every include follows the direction of the house")
