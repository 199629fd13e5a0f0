# The menu movies from their descriptions (tools/swfmake), each checked
# against the names the game's code asks for.
set(menu_movies menu ig_menu roster tutorial)
foreach(m IN LISTS menu_movies)
  add_custom_command(OUTPUT ${data_dir}/${m}.swf
    COMMAND swfmake --check-names ${data_src}/menus/${m}.swfd ${data_src}/menus/${m}.names
    COMMAND swfmake ${data_src}/menus/${m}.swfd ${data_dir}/${m}.swf
    DEPENDS swfmake ${data_src}/menus/${m}.swfd ${data_src}/menus/${m}.names
    COMMENT "Building ${m}.swf")
  list(APPEND data_outputs ${data_dir}/${m}.swf)
endforeach()
