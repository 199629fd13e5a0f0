# The menu movies from their descriptions (tools/swfmake), each checked
# against the names the game's code asks for.
set(menu_movies menu ig_menu roster tutorial)
foreach(m IN LISTS menu_movies)
  add_custom_command(OUTPUT ${data_dir}/${m}.swf
    COMMAND swfmake --check-names ${data_src}/menus/${m}.swfd ${data_src}/menus/${m}.names
    COMMAND swfmake ${data_src}/menus/${m}.swfd ${data_dir}/${m}.swf
    DEPENDS ${swfmake_stamp} ${data_src}/menus/${m}.swfd ${data_src}/menus/${m}.names
    COMMENT "Building ${m}.swf")
  list(APPEND data_outputs ${data_dir}/${m}.swf)
endforeach()

# The arrow fonts of the depth chart's buttons to the other tree, under the
# movie's font names ("ArrowLeft" is "arrowleft.ttf"): their "D" and "0" are
# arrows. Written with Debian's fontTools.
find_program(QBX_DATA_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(QBX_DATA_PYTHON)
  execute_process(COMMAND ${QBX_DATA_PYTHON} -c "import fontTools.fontBuilder"
    RESULT_VARIABLE fonttools_missing OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT QBX_DATA_PYTHON OR fonttools_missing)
  message(FATAL_ERROR "the menus' arrow fonts need fontTools: install python3-fonttools (scripts/setup)")
endif()
foreach(way left right)
  set(out ${data_dir}/arrow${way}.ttf)
  add_custom_command(OUTPUT ${out}
    COMMAND ${QBX_DATA_PYTHON} ${data_src}/menus/arrow_font.py ${way} Arrow${way} D0 ${out}.tmp
    COMMAND ${CMAKE_COMMAND} -E rename ${out}.tmp ${out}
    DEPENDS ${data_src}/menus/arrow_font.py
    COMMENT "Writing arrow${way}.ttf")
  list(APPEND data_outputs ${out})
endforeach()
