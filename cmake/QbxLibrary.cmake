# qbx_library(NAME DIRS dir... [INCLUDE dir...] [PRIVATE_INCLUDE dir...]
#             [ROOT dir] [LINK lib...] [PRIVATE_LINK lib...])
# A static library made of every source file below the given folders, so that a
# new file joins its library without touching the build files.
#
# INCLUDE is what the library exports: its public headers and nothing else.
# PRIVATE_INCLUDE holds its internals; they are offered again through the
# interface target NAME_internals, which only white-box users link (the
# library's own tests, fuzz targets and benchmarks, and tools that write or
# check its files). Anything else that includes an internal header fails to
# compile. ROOT, the library's own top folder, is offered to those users as
# well, so that they name an internal header with its folder
# ("video/CImage.h").
# LINK is what the public headers need; PRIVATE_LINK what only the bodies need.
function(qbx_library name)
  cmake_parse_arguments(ARG "" "ROOT" "DIRS;LINK;PRIVATE_LINK;INCLUDE;PRIVATE_INCLUDE" ${ARGN})
  set(srcs)
  foreach(d IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         "${CMAKE_SOURCE_DIR}/${d}/*.cpp" "${CMAKE_SOURCE_DIR}/${d}/*.c")
    list(APPEND srcs ${found})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${ARG_INCLUDE} PRIVATE ${ARG_PRIVATE_INCLUDE})
    target_link_libraries(${name} PUBLIC ${ARG_LINK} PRIVATE ${ARG_PRIVATE_LINK})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${ARG_INCLUDE})
    target_link_libraries(${name} INTERFACE ${ARG_LINK} ${ARG_PRIVATE_LINK})
  endif()
  add_library(${name}_internals INTERFACE)
  target_include_directories(${name}_internals INTERFACE ${ARG_ROOT} ${ARG_PRIVATE_INCLUDE})
  target_link_libraries(${name}_internals INTERFACE ${name} ${ARG_PRIVATE_LINK})
endfunction()
