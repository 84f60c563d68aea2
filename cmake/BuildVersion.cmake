# The code version the game reports (BuildCodeVersion in content/BuildFingerprint.h):
# the git commit and whether the tree had uncommitted changes, refreshed on every build
# so a rebuild after a commit or an edit never reports a stale version. The generated
# source is rewritten only when the text changes, so an unchanged tree rebuilds nothing.
set(DW_BUILD_VERSION_CPP ${CMAKE_BINARY_DIR}/generated/BuildVersion.cpp)
add_custom_target(dunewhirl_build_version_text
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DOUT=${DW_BUILD_VERSION_CPP}
          -P ${CMAKE_SOURCE_DIR}/cmake/WriteBuildVersion.cmake
  BYPRODUCTS ${DW_BUILD_VERSION_CPP}
  COMMENT "Reading the code version"
  VERBATIM)
add_library(dunewhirl_build_version STATIC ${DW_BUILD_VERSION_CPP})
add_dependencies(dunewhirl_build_version dunewhirl_build_version_text)
