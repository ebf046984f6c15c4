# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# ZWIKKO_SANITIZE=ON builds everything with AddressSanitizer (LeakSanitizer
# included) and UndefinedBehaviorSanitizer; any report ends the process.
# ZWIKKO_FUZZ=ON (clang only) adds libFuzzer's coverage instrumentation to every
# library, so the fuzz targets in fuzz/ see the paths taken inside our code.
option(ZWIKKO_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)
option(ZWIKKO_FUZZ "Build the fuzz targets (needs clang)" OFF)
if(ZWIKKO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(ZWIKKO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZWIKKO_FUZZ needs clang: CC=clang CXX=clang++ cmake -DZWIKKO_FUZZ=ON ...")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
