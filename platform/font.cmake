# The built-in 8x16 font: the glyphs of printable ASCII are read from unifont's hex file at
# build time and compiled into `platform` as a generated source.
#
# Included by platform/CMakeLists.txt, it adds the build step. Run as a script
# (cmake -DHEX=... -DOUT=... -P font.cmake), it writes the generated source.

if(CMAKE_SCRIPT_MODE_FILE)
  # Each line of the hex file is "CODE:ROWS", ROWS 32 hex digits for an 8-pixel-wide glyph.
  file(STRINGS "${HEX}" lines REGEX "^00[2-7][0-9A-F]:[0-9A-F]+$")
  set(body "")
  set(count 0)
  foreach(code RANGE 32 126)
    math(EXPR hi "${code} / 16")
    math(EXPR lo "${code} % 16")
    string(SUBSTRING "0123456789ABCDEF" ${hi} 1 h)
    string(SUBSTRING "0123456789ABCDEF" ${lo} 1 l)
    set(found "")
    foreach(line IN LISTS lines)
      if(line MATCHES "^00${h}${l}:([0-9A-F]+)$")
        set(found "${CMAKE_MATCH_1}")
        break()
      endif()
    endforeach()
    string(LENGTH "${found}" len)
    if(NOT len EQUAL 32)
      message(FATAL_ERROR "font.cmake: no 8x16 glyph for character ${code} in ${HEX}")
    endif()
    string(REGEX REPLACE "([0-9A-F][0-9A-F])" "0x\\1, " row "${found}")
    string(APPEND body "    {${row}}, // ${code}\n")
    math(EXPR count "${count} + 1")
  endforeach()
  file(WRITE "${OUT}.tmp"
       "// Generated from ${HEX} by platform/font.cmake; do not edit.\n"
       "#include <cstdint>\n\n"
       "extern const uint8_t kFontGlyphs[${count}][16];\n"
       "const uint8_t kFontGlyphs[${count}][16] = {\n${body}};\n")
  file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${OUT}.tmp")
  return()
endif()

set(ZEMRIK_UNIFONT_HEX /usr/share/unifont/unifont.hex CACHE FILEPATH
    "unifont hex file the built-in font's glyphs are read from (Debian package unifont)")
if(NOT EXISTS ${ZEMRIK_UNIFONT_HEX})
  message(FATAL_ERROR "${ZEMRIK_UNIFONT_HEX} not found: install the Debian package unifont")
endif()
set(font_glyphs_cpp ${CMAKE_CURRENT_BINARY_DIR}/font_glyphs.cpp)
add_custom_command(
  OUTPUT ${font_glyphs_cpp}
  COMMAND ${CMAKE_COMMAND} -DHEX=${ZEMRIK_UNIFONT_HEX} -DOUT=${font_glyphs_cpp} -P
          ${CMAKE_CURRENT_LIST_DIR}/font.cmake
  DEPENDS ${ZEMRIK_UNIFONT_HEX} ${CMAKE_CURRENT_LIST_DIR}/font.cmake
  COMMENT "Generating the built-in font from unifont"
  VERBATIM)
target_sources(platform PRIVATE ${font_glyphs_cpp})
