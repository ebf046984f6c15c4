# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# zwikko_embed(<target> NAME <resource name> FILE <file>)
#
# Compiles the bytes of <file> into every program that links <target>, findable
# at run time under <resource name> (platform/resources.h). The generated source
# registers itself while the program starts; it is added to the consumers'
# own sources, because a registration object inside a static library would be
# dropped by the linker, nothing referring to it.
function(zwikko_embed target)
  cmake_parse_arguments(E "" "NAME;FILE" "" ${ARGN})
  if(NOT E_NAME OR NOT E_FILE)
    message(FATAL_ERROR "zwikko_embed: NAME and FILE are required")
  endif()
  get_filename_component(input ${E_FILE} ABSOLUTE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${input})

  file(READ ${input} hex HEX)
  string(LENGTH "${hex}" length)
  math(EXPR size "${length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n  " bytes "${bytes}")
  string(MAKE_C_IDENTIFIER ${E_NAME} id)

  set(output ${CMAKE_CURRENT_BINARY_DIR}/embedded/${id}.cpp)
  file(WRITE ${output}.new
    "// Generated from ${input} by zwikko_embed; do not edit.\n"
    "#include \"platform/resources.h\"\n\n"
    "namespace {\n"
    "const unsigned char bytes[${size} + 1] = {\n  ${bytes}0};\n"
    "const TResourceRegistration registration(\"${E_NAME}\", bytes, ${size});\n"
    "} // namespace\n")
  # Rewritten only when the bytes change, so that nothing rebuilds needlessly.
  configure_file(${output}.new ${output} COPYONLY)
  file(REMOVE ${output}.new)
  target_sources(${target} INTERFACE ${output})
endfunction()
