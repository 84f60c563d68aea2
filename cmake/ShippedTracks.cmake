# The shipped track files are compiled into the game: dw_embed_tracks(TARGET) adds the
# generated source to TARGET, rebuilt whenever a file in content/levels/tracks changes.
file(GLOB DW_TRACK_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/levels/tracks/*.json)
list(SORT DW_TRACK_FILES)
string(REPLACE ";" "|" DW_TRACK_FILE_ARG "${DW_TRACK_FILES}")
set(DW_TRACKS_SOURCE ${CMAKE_BINARY_DIR}/generated/ShippedTrackFiles.cpp)
add_custom_command(
  OUTPUT ${DW_TRACKS_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DOUT=${DW_TRACKS_SOURCE} -DFILES=${DW_TRACK_FILE_ARG}
          -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFiles.cmake
  DEPENDS ${DW_TRACK_FILES} ${CMAKE_SOURCE_DIR}/cmake/EmbedFiles.cmake
  COMMENT "Building the track files into the game"
  VERBATIM)

function(dw_embed_tracks target)
  target_sources(${target} PRIVATE ${DW_TRACKS_SOURCE})
endfunction()
