# Run as a script: writes OUT, a C++ source holding the bytes of every file in FILES
# ('|'-separated) as the table ShippedTrackFiles() returns.
string(REPLACE "|" ";" files "${FILES}")
set(body "")
set(table "")
set(n 0)
foreach(file ${files})
  get_filename_component(name ${file} NAME)
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR bytes "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," chars "${hex}")
  string(APPEND body "constexpr char kFile${n}[] = {${chars} 0};\n")
  string(APPEND table "    {\"${name}\", {kFile${n}, ${bytes}}},\n")
  math(EXPR n "${n} + 1")
endforeach()
file(WRITE ${OUT}.tmp "// Made by the build from content/levels/tracks; do not edit.
#include \"content/levels/ShippedTracks.h\"

namespace dw {
namespace {
${body}
constexpr ShippedTrackFile kFiles[] = {
${table}};
}  // namespace

std::span<const ShippedTrackFile> ShippedTrackFiles() {
    return kFiles;
}

}  // namespace dw
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
