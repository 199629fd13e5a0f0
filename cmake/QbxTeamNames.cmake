# qbx_team_names(TABLES file [SHORT_NAMES var] [WRITE_TABLE file])
# The teams' names from the team lines of the table description
# (`team INDEX "LOCATION" "SHORT"`, data/tables/tables.txt), read at configure
# time: the description is the only list of them. SHORT_NAMES receives the
# short names in team order; WRITE_TABLE writes the rows the game's team table
# includes (`{"LOCATION", "SHORT"},` per team), rewritten only when they change.
# A team line of another form, an index out of order or a short name given
# twice stops the configuration; qbxdata checks the same lines when it writes
# the tables.
function(qbx_team_names)
  cmake_parse_arguments(ARG "" "TABLES;SHORT_NAMES;WRITE_TABLE" "" ${ARGN})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARG_TABLES})
  file(STRINGS ${ARG_TABLES} lines REGEX "^[ \t]*team[ \t]" ENCODING UTF-8)
  set(shorts)
  file(RELATIVE_PATH source ${CMAKE_SOURCE_DIR} ${ARG_TABLES})
  set(rows "// Written by the build from ${source}: one row per team line.\n")
  set(index 0)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[ \t]*team[ \t]+([0-9]+)[ \t]+\"([^\"\\]+)\"[ \t]+\"([a-z]+)\"[ \t]*(#.*)?$")
      message(FATAL_ERROR "${ARG_TABLES}: '${line}' is not: team INDEX \"LOCATION\" \"SHORT\" "
                          "(the short name in letters a to z, no backslash in the location)")
    endif()
    set(location "${CMAKE_MATCH_2}")
    set(short "${CMAKE_MATCH_3}")
    if(NOT CMAKE_MATCH_1 STREQUAL index)
      message(FATAL_ERROR "${ARG_TABLES}: team ${CMAKE_MATCH_1} stands where team ${index} is due")
    endif()
    if(short IN_LIST shorts)
      message(FATAL_ERROR "${ARG_TABLES}: team ${index}'s short name \"${short}\" is another team's too")
    endif()
    list(APPEND shorts ${short})
    string(APPEND rows "{\"${location}\", \"${short}\"},\n")
    math(EXPR index "${index} + 1")
  endforeach()
  if(ARG_SHORT_NAMES)
    set(${ARG_SHORT_NAMES} ${shorts} PARENT_SCOPE)
  endif()
  if(ARG_WRITE_TABLE)
    set(old "")
    if(EXISTS ${ARG_WRITE_TABLE})
      file(READ ${ARG_WRITE_TABLE} old)
    endif()
    if(NOT old STREQUAL rows)
      file(WRITE ${ARG_WRITE_TABLE} "${rows}")
    endif()
  endif()
endfunction()
