# The track-file fuzzer, built only by a compiler with libFuzzer (clang):
#   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ && cmake --build build-fuzz --target fuzz_track_file
#   build-fuzz/fuzz_track_file -max_total_time=300 content/levels/tracks
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer")
check_cxx_source_compiles("
  #include <cstdint>
  #include <cstddef>
  extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }"
  DW_HAS_LIBFUZZER)
unset(CMAKE_REQUIRED_FLAGS)
if(DW_HAS_LIBFUZZER)
  add_executable(fuzz_track_file ${CMAKE_SOURCE_DIR}/fuzz/track_file_fuzz.cpp
    ${CMAKE_SOURCE_DIR}/content/levels/TrackFile.cpp
    ${CMAKE_SOURCE_DIR}/content/levels/LocatedJson.cpp)
  target_include_directories(fuzz_track_file PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(fuzz_track_file PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_track_file PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_track_file PRIVATE nlohmann_json::nlohmann_json fmt::fmt)
endif()
