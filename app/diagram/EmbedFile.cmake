# Writes a C++ source that holds the bytes of a file, for a program that must carry the file
# inside it (g++ 12 has no #embed). Run as
#   cmake -DINPUT=<file> -DOUTPUT=<source> -DNAMESPACE=<ns> -DFUNCTION=<name> -P EmbedFile.cmake
# The source defines `std::string_view <ns>::<name>()` returning the bytes.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
# 16 bytes a line.
string(REPEAT "[0-9a-f]" 32 line)
string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " bytes "${bytes}")
get_filename_component(name ${INPUT} NAME)
file(WRITE ${OUTPUT}.tmp "// Generated from ${name} when the program is built; do not edit.
#include <string_view>

namespace ${NAMESPACE} {

namespace {

constexpr unsigned char Bytes[${size}] = {
    ${bytes}};

}  // namespace

std::string_view ${FUNCTION}() {
    return {reinterpret_cast<const char*>(Bytes), sizeof Bytes};
}

}  // namespace ${NAMESPACE}
")
# Left alone when the bytes did not change, so that nothing rebuilds for nothing.
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
