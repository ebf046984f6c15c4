# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake -DNM=<nm> -DPROGRAMS=<program,...> -DTESTING_LIBRARY=<library> -P CheckShippedSymbols.cmake
#
# Fails when a program defines an operation that only tests may call: one of
# the named test-only operations below, or any function the test-only library
# defines. Such operations live in that library, which the programs never link.
cmake_minimum_required(VERSION 3.25)

if(NOT NM OR NOT PROGRAMS OR NOT TESTING_LIBRARY)
  message(FATAL_ERROR "usage: cmake -DNM=<nm> -DPROGRAMS=<program;...> "
                      "-DTESTING_LIBRARY=<library> -P CheckShippedSymbols.cmake")
endif()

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

# Named, so that one moved back into the program is found even when the
# library no longer defines it; then every function the library defines for
# itself (its inline ones, from headers it shares, may be the program's too).
set(test_only "SetMemoryBudget(" "ResolvedFontFace[abi:cxx11](" "ResolvedFontPixelSize("
    "TCanvas::TextWidth(" "TCanvas::TextHeight(")
defined_functions(${TESTING_LIBRARY} T library)
list(APPEND test_only ${library})
list(REMOVE_DUPLICATES test_only)

set(faults 0)
string(REPLACE "," ";" PROGRAMS "${PROGRAMS}")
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
