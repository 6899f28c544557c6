# Writes a C++ source that holds a text file's bytes, so that data of the project is built into
# the program from the one copy in the repository rather than retyped as code.
#   cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DSYMBOL=<C++ name> -P embed_text.cmake
# The source defines `extern const char SYMBOL[]` (the bytes and a closing NUL) and
# `extern const unsigned long SYMBOLSize` (the bytes without the NUL), in no namespace.
foreach(var INPUT OUTPUT SYMBOL)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "embed_text.cmake needs -D${var}=...")
  endif()
endforeach()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
# Sixteen bytes a line.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REPEAT "'\\\\x[0-9a-f][0-9a-f]'," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n  " bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
  "// Made by tools/embed_text.cmake from ${name}; edit that file, not this one.\n"
  "extern const char ${SYMBOL}[];\n"
  "extern const unsigned long ${SYMBOL}Size;\n"
  "const char ${SYMBOL}[] = {\n  ${bytes}'\\0'};\n"
  "const unsigned long ${SYMBOL}Size = ${size};\n")
# Only a changed text touches the source, so nothing else is rebuilt.
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
