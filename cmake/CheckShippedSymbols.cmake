# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake -DNM=<nm> -DPROGRAMS=<program,...> -DTESTING_LIBRARIES=<library,...>
#       -P CheckShippedSymbols.cmake
#
# Fails when a program defines an operation that only tests may call: one of
# the named test-only operations below, or any function a test-only library
# defines. Such operations live in those libraries, which the programs never
# link.
cmake_minimum_required(VERSION 3.25)

if(NOT NM OR NOT PROGRAMS OR NOT TESTING_LIBRARIES)
  message(FATAL_ERROR "usage: cmake -DNM=<nm> -DPROGRAMS=<program,...> "
                      "-DTESTING_LIBRARIES=<library,...> -P CheckShippedSymbols.cmake")
endif()
string(REPLACE "," ";" PROGRAMS "${PROGRAMS}")
string(REPLACE "," ";" TESTING_LIBRARIES "${TESTING_LIBRARIES}")

# The functions file defines with a symbol of one of types (nm's letters),
# demangled, each as "name(" without its parameters, into the variable out.
function(defined_functions file types out)
  execute_process(COMMAND ${NM} -C --defined-only ${file} OUTPUT_VARIABLE text
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${NM} could not read ${file}")
  endif()
  string(REGEX MATCHALL "\n[0-9a-f]* [${types}] [^\n(]*\\(" found "\n${text}")
  list(TRANSFORM found REPLACE "^\n[0-9a-f]* [${types}] " "")
  list(REMOVE_DUPLICATES found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Named, so that one moved back into the program is found even when no
# library defines it any more; then every function the libraries define for
# themselves (their inline ones, from headers they share, may be the
# program's too).
set(test_only "SetMemoryBudget(" "ResolvedFontFace[abi:cxx11](" "ResolvedFontPixelSize("
    "TCanvas::TextWidth(" "TCanvas::TextHeight(")
foreach(library IN LISTS TESTING_LIBRARIES)
  defined_functions(${library} T found)
  list(APPEND test_only ${found})
endforeach()
list(REMOVE_DUPLICATES test_only)

set(faults 0)
foreach(program IN LISTS PROGRAMS)
  defined_functions(${program} TtWw shipped)
  foreach(name IN LISTS test_only)
    if(name IN_LIST shipped)
      get_filename_component(shown ${program} NAME)
      message(SEND_ERROR "${shown} defines ${name}...), which only tests may call")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} test-only operation(s) in the shipped programs")
endif()
message(STATUS "The shipped programs define no test-only operation")
