# cmake -DINPUT=file -DOUTPUT=file.cpp -DNAME=symbol -P EmbedFile.cmake
# Writes a C++ source that holds INPUT's bytes as `const unsigned char NAME[]`
# and its length as `const std::size_t NAME_size`.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR bytes "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n  " body "${body}")
file(WRITE "${OUTPUT}.tmp"
  "// Made from ${INPUT} by cmake/EmbedFile.cmake.\n#include <cstddef>\n\n"
  "extern const unsigned char ${NAME}[] = {\n  ${body}\n};\n"
  "extern const std::size_t ${NAME}_size = ${bytes};\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
