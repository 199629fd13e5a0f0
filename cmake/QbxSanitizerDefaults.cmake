# The sanitizer settings of scripts/test (tests/support/sanitizer_defaults.cpp.in),
# compiled into programs so that a program run by hand, or started by a test
# run by hand, behaves as under scripts/test: the suites always have them, and
# in a sanitizer tree every other program of the tree too (qbxdrive, qbx, the
# tools the suites start), since a program does not inherit what is built
# into the one that starts it.
file(READ ${CMAKE_SOURCE_DIR}/scripts/lsan.supp QBX_LSAN_SUPPRESSIONS)
file(READ ${CMAKE_SOURCE_DIR}/scripts/tsan.supp QBX_TSAN_SUPPRESSIONS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/scripts/lsan.supp ${CMAKE_SOURCE_DIR}/scripts/tsan.supp)
configure_file(${CMAKE_SOURCE_DIR}/tests/support/sanitizer_defaults.cpp.in
  ${CMAKE_BINARY_DIR}/sanitizer_defaults.cpp @ONLY)
add_library(qbx_sanitizer_defaults OBJECT ${CMAKE_BINARY_DIR}/sanitizer_defaults.cpp)

# qbx_sanitizer_defaults_everywhere(): in a sanitizer tree, adds the settings
# to every program defined so far that does not have them yet. Called once,
# after the last folder is added.
function(qbx_sanitizer_defaults_everywhere)
  if(NOT QBX_SANITIZE)
    return()
  endif()
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      get_target_property(type ${t} TYPE)
      get_target_property(sources ${t} SOURCES)
      if(type STREQUAL "EXECUTABLE" AND NOT sources MATCHES "TARGET_OBJECTS:qbx_sanitizer_defaults")
        target_sources(${t} PRIVATE $<TARGET_OBJECTS:qbx_sanitizer_defaults>)
      endif()
    endforeach()
  endwhile()
endfunction()
