# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake -DROOT=<source tree> -P CheckIncludes.cmake
#
# Reads the #include lines of the program's folders and fails on every one that
# points against the direction of the house:
#
#   app -> view -> pictures -> game      (each may also use everything to its right)
#   app, view, pictures -> platform/picture/jpeg.h -> platform -> Qt
#   platform/picture/ -> libjpeg, libexif
#   deck -> libvips, and Qt in its dialogs and its desktop session
#   app, platform, deck -> language  (the session's language; the standard
#                                     library only)
#
# game and platform include nothing of each other; tools/ (the JPEG writer,
# the sample deck, the board renderer) may use the program, the program never
# uses tools/. bench/ may use the program, tools/ and the tests' support, and
# measures against Qt, libjpeg and libexif called directly. Qt headers appear
# only in platform/qt/, platform/picture/qt/ and the platform's test driver in
# platform/testing/; libjpeg and libexif only in platform/picture/qt/ (libjpeg
# in tools/ too, all three in bench/). platform/qt/ headers are included only
# inside platform/. The JPEG picture (platform/picture/) sits on the platform:
# the rest of the platform includes nothing of it, the program outside the
# platform only the picture class (platform/picture/jpeg.h), bench/ its memory
# accounting too, and the decoder (platform/picture/qt/) is included only
# inside platform/picture/. The deck tool is a program of its own: of the game
# it may include only the shared constants (game/pair_count.h), and libvips is
# included only in deck/ (and bench/).
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P CheckIncludes.cmake")
endif()

set(allowed_language language)
set(allowed_game game)
set(allowed_platform platform language)
set(allowed_pictures pictures game platform)
set(allowed_view view pictures game platform)
set(allowed_app app view pictures game platform language)
set(allowed_tools tools view pictures game platform)
set(allowed_deck deck game language)
set(allowed_bench bench app view pictures game platform tools tests deck language)

set(faults 0)
foreach(folder language game platform pictures view app tools bench deck)
  file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${ROOT}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    string(REGEX MATCH "^(platform/(picture/)?(qt|testing)/|deck/(choose|desktop_session)\\.)"
                 platform_inner ${source})
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" header "${line}")
      set(fault "")
      if(line MATCHES "\"")
        string(REGEX MATCH "^[^/]+" target "${header}")
        if(NOT target IN_LIST allowed_${folder})
          set(fault "${folder}/ may not include ${target}/")
        elseif(header MATCHES "^platform/qt/" AND NOT folder STREQUAL "platform")
          set(fault "platform/qt/ is the platform's inside")
        elseif(header MATCHES "^platform/picture/" AND NOT source MATCHES "^platform/picture/")
          if(header MATCHES "^platform/picture/qt/")
            set(fault "platform/picture/qt/ is the JPEG picture's inside")
          elseif(folder STREQUAL "platform")
            set(fault "the platform is beneath platform/picture/, not above it")
          elseif(NOT header STREQUAL "platform/picture/jpeg.h" AND NOT folder STREQUAL "bench")
            set(fault "the program uses only the picture class platform/picture/jpeg.h")
          endif()
        elseif(folder STREQUAL "deck" AND header MATCHES "^game/" AND
               NOT header STREQUAL "game/pair_count.h")
          set(fault "deck/ shares only game/pair_count.h with the game")
        endif()
      elseif(header MATCHES "^(Q[A-Za-z]*|Qt[A-Za-z]*/.*)$")
        if(NOT platform_inner AND NOT folder STREQUAL "bench")
          set(fault "Qt only in the platform's inside, the deck's dialogs and bench/")
        endif()
      elseif(header MATCHES "^(jpeglib|jerror|jconfig|jmorecfg)\\.h$")
        if(NOT source MATCHES "^(platform/picture/qt|tools|bench)/")
          set(fault "libjpeg only in platform/picture/qt/, tools/ and bench/")
        endif()
      elseif(header MATCHES "^vips/")
        if(NOT folder MATCHES "^(deck|bench)$")
          set(fault "libvips only in deck/ and bench/")
        endif()
      elseif(header MATCHES "^libexif/")
        if(NOT source MATCHES "^(platform/picture/qt|bench)/")
          set(fault "libexif only in platform/picture/qt/ and bench/")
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
