# Recorded runs are compressed with zlib (a replay of a minute of driving stays small).
find_package(ZLIB REQUIRED)
target_link_libraries(dunewhirl_state PUBLIC ZLIB::ZLIB)
