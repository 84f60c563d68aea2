# The game's message catalogues. xgettext lists every English text of the sources (and
# the texts po/composed.pot keeps by hand: forms composed from numbers, table entries) in
# po/dunewhirl.pot (target dunewhirl_pot_update refreshes it and merges it into each
# po/<lang>.po); every build compiles the .po files with msgfmt into
# <build>/locale/<lang>/LC_MESSAGES/dunewhirl.mo, where the game finds them beside its
# binary, and installs them under the system's locale folder.
include(GNUInstallDirs)
find_program(DW_XGETTEXT xgettext REQUIRED)
find_program(DW_MSGFMT msgfmt REQUIRED)
find_program(DW_MSGMERGE msgmerge REQUIRED)

# The functions and widgets that take a text a player reads, with the argument that holds
# it; N_ marks the texts kept in tables and the forms composed from numbers.
set(DW_TEXT_KEYWORDS
  --keyword=N_ --keyword=SetText:1 --keyword=MakeText:3 --keyword=MakeButton:3
  --keyword=MakeToggle:3 --keyword=MakeInputField:3 --keyword=Label:3 --keyword=WindowTitle:2
  --keyword=TextButton:3 --keyword=MakeTitle:2 --keyword=MakeColourButton:3
  --keyword=AddTapToStart:3 --keyword=AddTapToStart:4)

file(GLOB_RECURSE DW_TEXT_SOURCES CONFIGURE_DEPENDS
  RELATIVE ${CMAKE_SOURCE_DIR}
  ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/content/*.cpp ${CMAKE_SOURCE_DIR}/level/*.cpp
  ${CMAKE_SOURCE_DIR}/menu/*.cpp ${CMAKE_SOURCE_DIR}/rewards/*.cpp
  ${CMAKE_SOURCE_DIR}/services/*.cpp ${CMAKE_SOURCE_DIR}/audio/*.cpp
  ${CMAKE_SOURCE_DIR}/platform/ui/*.cpp ${CMAKE_SOURCE_DIR}/platform/sdk/*.cpp)
list(SORT DW_TEXT_SOURCES)

# The list as the sources have it now, for the translation tests to compare with.
set(DW_POT_FILE ${CMAKE_BINARY_DIR}/po/dunewhirl.pot)
add_custom_command(OUTPUT ${DW_POT_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po
  COMMAND ${DW_XGETTEXT} --from-code=UTF-8 --no-location --sort-output
          --package-name=dunewhirl --msgid-bugs-address=https://dunewhirl.example/issues
          ${DW_TEXT_KEYWORDS} -o ${DW_POT_FILE} ${DW_TEXT_SOURCES} po/composed.pot
  DEPENDS ${DW_TEXT_SOURCES} ${CMAKE_SOURCE_DIR}/po/composed.pot
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Listing the game's texts"
  VERBATIM)

file(STRINGS ${CMAKE_SOURCE_DIR}/po/LINGUAS DW_LANGUAGES REGEX "^[a-z]")
set(DW_CATALOGUES)
foreach(lang ${DW_LANGUAGES})
  set(mo ${CMAKE_BINARY_DIR}/locale/${lang}/LC_MESSAGES/dunewhirl.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/locale/${lang}/LC_MESSAGES
    COMMAND ${DW_MSGFMT} --check --output-file=${mo} ${CMAKE_SOURCE_DIR}/po/${lang}.po
    DEPENDS ${CMAKE_SOURCE_DIR}/po/${lang}.po
    COMMENT "Compiling the ${lang} catalogue"
    VERBATIM)
  list(APPEND DW_CATALOGUES ${mo})
  install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES)
endforeach()
add_custom_target(dunewhirl_catalogues ALL DEPENDS ${DW_CATALOGUES} ${DW_POT_FILE})
add_dependencies(dunewhirl dunewhirl_catalogues)
target_compile_definitions(dunewhirl_app PRIVATE
  DW_INSTALL_LOCALEDIR="${CMAKE_INSTALL_FULL_LOCALEDIR}")

set(DW_UPDATE_COMMANDS COMMAND ${CMAKE_COMMAND} -E copy ${DW_POT_FILE} ${CMAKE_SOURCE_DIR}/po/dunewhirl.pot)
foreach(lang ${DW_LANGUAGES})
  list(APPEND DW_UPDATE_COMMANDS COMMAND ${DW_MSGMERGE} --quiet --update --backup=none
       --no-fuzzy-matching --sort-output ${CMAKE_SOURCE_DIR}/po/${lang}.po ${DW_POT_FILE})
endforeach()
add_custom_target(dunewhirl_pot_update ${DW_UPDATE_COMMANDS} DEPENDS ${DW_POT_FILE}
  COMMENT "Refreshing po/dunewhirl.pot and merging it into the translations" VERBATIM)

# The translation tests read the sources' list, the German catalogue and the .po files.
foreach(t test_content test_app test_platform test_menu)
  if(TARGET ${t})
    add_dependencies(${t} dunewhirl_catalogues)
    target_compile_definitions(${t} PRIVATE
      DW_LOCALE_DIR="${CMAKE_BINARY_DIR}/locale" DW_POT_FILE="${DW_POT_FILE}"
      DW_PO_DIR="${CMAKE_SOURCE_DIR}/po")
  endif()
endforeach()
