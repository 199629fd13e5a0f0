# build/data: the folder scripts/run plays from, generated from the descriptions
# under data/. Each output depends on its description and its tool, so a
# rebuild with nothing changed regenerates nothing.
set(data_src ${CMAKE_SOURCE_DIR}/data)
set(data_dir ${CMAKE_BINARY_DIR}/data)
find_program(QBX_CONVERT convert)
set(QBX_DATA_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
if(NOT QBX_CONVERT OR NOT EXISTS ${QBX_DATA_FONT})
  message(FATAL_ERROR "the game's data needs ImageMagick and the DejaVu fonts: install imagemagick and fonts-dejavu-core (scripts/setup)")
endif()
file(MAKE_DIRECTORY ${data_dir})

set(data_outputs)

# Tables and named constants.
set(table_files Gameplay Menu Playbook Playbook2 Schedule Stats Res)
set(table_outputs)
foreach(t IN LISTS table_files)
  list(APPEND table_outputs ${data_dir}/${t}_pyarray.bin)
endforeach()
foreach(c Res Gameplay Animation Menu System Schedule Localization Playbook spr_font_med spr_loading_tip
          spr_mini_logos spr_splash spr_exhibition_logos spr_playbook_module spr_maneuver_icons)
  list(APPEND table_outputs ${data_dir}/${c}_pycst.bin)
endforeach()
add_custom_command(OUTPUT ${table_outputs}
  COMMAND qbxdata ${data_src}/tables/tables.txt ${data_dir}
  DEPENDS qbxdata ${data_src}/tables/tables.txt
  COMMENT "Writing the game's tables")
list(APPEND data_outputs ${table_outputs})

# String sheets.
set(sheet_outputs)
foreach(s menu role misc)
  foreach(l english french)
    list(APPEND sheet_outputs ${data_dir}/${s}.${l})
  endforeach()
endforeach()
add_custom_command(OUTPUT ${sheet_outputs}
  COMMAND qbxdata --strings ${data_src}/strings/strings.txt ${data_dir}
  DEPENDS qbxdata ${data_src}/strings/strings.txt
  COMMENT "Writing the string sheets")
list(APPEND data_outputs ${sheet_outputs})

# Sprite sheets.
file(GLOB sprite_descriptions CONFIGURE_DEPENDS ${data_src}/sprites/*.txt)
foreach(d IN LISTS sprite_descriptions)
  get_filename_component(s ${d} NAME_WE)
  add_custom_command(OUTPUT ${data_dir}/${s}.bsprite
    COMMAND qbxdata --sprite ${d} ${data_dir}/${s}.bsprite
    DEPENDS qbxdata ${d})
  list(APPEND data_outputs ${data_dir}/${s}.bsprite)
endforeach()

# Pictures, drawn by ImageMagick; one per team for the team patterns.
set(data_teams)
foreach(i RANGE 0 31)
  if(i LESS 10)
    list(APPEND data_teams team0${i})
  else()
    list(APPEND data_teams team${i})
  endif()
endforeach()
set(picture_outputs ${data_dir}/tavrolin_logo.png ${data_dir}/tvp_unkwon.png ${data_dir}/font_med.png)
foreach(s maneuver_icons playbook_module splash exhibition_logos mini_logos gamepad)
  list(APPEND picture_outputs ${data_dir}/${s}.png)
endforeach()
foreach(i RANGE 0 31)
  if(i LESS 10)
    list(APPEND picture_outputs ${data_dir}/loading_tip0${i}.png)
  else()
    list(APPEND picture_outputs ${data_dir}/loading_tip${i}.png)
  endif()
endforeach()
foreach(t IN LISTS data_teams)
  list(APPEND picture_outputs ${data_dir}/${t}_home.tga ${data_dir}/${t}_away.tga ${data_dir}/stadium_logo_${t}.tga)
endforeach()
foreach(m blue_indicator_circle blue_indicator_circle2 neutral_indicator_circle target arrow arrow2 shadow
          redArrowHead blueArrowHead)
  list(APPEND picture_outputs ${data_dir}/${m}.tga)
endforeach()
add_custom_command(OUTPUT ${picture_outputs}
  COMMAND sh ${data_src}/pictures.sh ${QBX_CONVERT} ${QBX_DATA_FONT} ${data_dir} ${data_teams}
  DEPENDS ${data_src}/pictures.sh
  COMMENT "Drawing the game's pictures")
list(APPEND data_outputs ${picture_outputs})

# The resource list and the intro movie for the movie-library stand-in (a
# header giving its length in milliseconds).
add_custom_command(OUTPUT ${data_dir}/Res.array ${data_dir}/intro.m4v
  COMMAND ${CMAKE_COMMAND} -E copy ${data_src}/intro.m4v ${data_dir}/intro.m4v
  COMMAND ${CMAKE_COMMAND} -E touch ${data_dir}/Res.array
  DEPENDS ${data_src}/intro.m4v)
list(APPEND data_outputs ${data_dir}/Res.array ${data_dir}/intro.m4v)

add_custom_target(qbx_data ALL DEPENDS ${data_outputs})
