# build/data: the folder scripts/run plays from, generated from the descriptions
# under data/. Each output depends on its description, its script and the
# program of its tool, so a rebuild with nothing changed regenerates nothing,
# and a change to the game regenerates only what a tool it changed writes.
set(data_src ${CMAKE_SOURCE_DIR}/data)
set(data_dir ${CMAKE_BINARY_DIR}/data)
find_program(QBX_CONVERT convert)
set(QBX_DATA_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
if(NOT QBX_CONVERT OR NOT EXISTS ${QBX_DATA_FONT})
  message(FATAL_ERROR "the game's data needs ImageMagick and the DejaVu fonts: install imagemagick and fonts-dejavu-core (scripts/setup)")
endif()
file(MAKE_DIRECTORY ${data_dir})

set(data_outputs)

# The tools that write the data set, each by a stamp of its program's bytes.
# A tool is relinked whenever a library on its link line is, the engine's own
# (the platform stand-ins) included, mostly into the same program: the stamp
# is rewritten only when the bytes differ, and ninja reruns no rule below a
# stamp its step left as it was (custom commands are restat). The rules run
# the tool itself and depend on its stamp, never on the program's time.
set(data_tool_dir ${CMAKE_BINARY_DIR}/data-tools)
foreach(tool qbxdata qbxscenes qbxsounds fnt swfmake)
  set(${tool}_stamp ${data_tool_dir}/${tool}.sha256)
  add_custom_command(OUTPUT ${${tool}_stamp}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${tool}> -DSTAMP=${${tool}_stamp}
            -P ${CMAKE_SOURCE_DIR}/cmake/QbxToolStamp.cmake
    DEPENDS ${tool} ${CMAKE_SOURCE_DIR}/cmake/QbxToolStamp.cmake
    COMMENT "Comparing ${tool} with the program that wrote the data set")
endforeach()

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
# The tables are written into a folder of their own and checked against the
# game's rules there (qbxdata --check); only tables that pass reach the data
# set, so a description that breaks a rule fails this step and leaves the
# data set's tables as they were.
set(table_stage ${CMAKE_BINARY_DIR}/data-tables)
set(staged_tables)
foreach(f IN LISTS table_outputs)
  get_filename_component(n ${f} NAME)
  list(APPEND staged_tables ${table_stage}/${n})
endforeach()
add_custom_command(OUTPUT ${table_outputs}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${table_stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${table_stage}
  COMMAND qbxdata ${data_src}/tables/tables.txt ${table_stage}
  COMMAND qbxdata --check ${table_stage}
  COMMAND ${CMAKE_COMMAND} -E copy ${staged_tables} ${data_dir}
  DEPENDS ${qbxdata_stamp} ${data_src}/tables/tables.txt
  COMMENT "Writing and checking the game's tables")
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
  DEPENDS ${qbxdata_stamp} ${data_src}/strings/strings.txt
  COMMENT "Writing the string sheets")
list(APPEND data_outputs ${sheet_outputs})

# Sprite sheets.
file(GLOB sprite_descriptions CONFIGURE_DEPENDS ${data_src}/sprites/*.txt)
foreach(d IN LISTS sprite_descriptions)
  get_filename_component(s ${d} NAME_WE)
  add_custom_command(OUTPUT ${data_dir}/${s}.bsprite
    COMMAND qbxdata --sprite ${d} ${data_dir}/${s}.bsprite
    DEPENDS ${qbxdata_stamp} ${d})
  list(APPEND data_outputs ${data_dir}/${s}.bsprite)
endforeach()
# The HUD's sheet, its picture and its description from one layout, with the
# team marks of the tables.
set(QBX_HUD_FONT /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf)
set(font_med_sheet ${CMAKE_BINARY_DIR}/data-descriptions/font_med.txt)
add_custom_command(OUTPUT ${data_dir}/font_med.bsprite ${data_dir}/font_med.png
  COMMAND sh ${data_src}/sprites/font_med.sh ${QBX_CONVERT} ${QBX_HUD_FONT} ${data_src}/tables/tables.txt
          ${data_dir}/font_med.png ${font_med_sheet}
  COMMAND qbxdata --sprite ${font_med_sheet} ${data_dir}/font_med.bsprite
  DEPENDS ${qbxdata_stamp} ${data_src}/sprites/font_med.sh ${data_src}/tables/tables.txt
  COMMENT "Drawing the HUD's sheet")
list(APPEND data_outputs ${data_dir}/font_med.bsprite ${data_dir}/font_med.png)
# The play-call cards: a frame for every key of the play-call tables.
set(playbook_sheet ${CMAKE_BINARY_DIR}/data-descriptions/playbook_module.txt)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/data-descriptions)
add_custom_command(OUTPUT ${data_dir}/playbook_module.bsprite
  COMMAND sh ${data_src}/sprites/playbook_module.sh ${data_src}/tables/tables.txt ${playbook_sheet}
  COMMAND qbxdata --sprite ${playbook_sheet} ${data_dir}/playbook_module.bsprite
  DEPENDS ${qbxdata_stamp} ${data_src}/sprites/playbook_module.sh ${data_src}/tables/tables.txt
  COMMENT "Writing the play-call cards' sprite sheet")
list(APPEND data_outputs ${data_dir}/playbook_module.bsprite)
# The match's touch icons: the description here, the picture with the teams'
# colours by pictures.sh, both from the script's one layout.
set(maneuver_sheet ${CMAKE_BINARY_DIR}/data-descriptions/maneuver_icons.txt)
add_custom_command(OUTPUT ${data_dir}/maneuver_icons.bsprite
  COMMAND sh ${data_src}/sprites/maneuver_icons.sh description ${maneuver_sheet}
  COMMAND qbxdata --sprite ${maneuver_sheet} ${data_dir}/maneuver_icons.bsprite
  DEPENDS ${qbxdata_stamp} ${data_src}/sprites/maneuver_icons.sh
  COMMENT "Writing the touch icons' sprite sheet")
list(APPEND data_outputs ${data_dir}/maneuver_icons.bsprite)

# Pictures, drawn by ImageMagick; one per team for the team patterns, under
# the short names of the table description's team lines.
qbx_team_names(TABLES ${data_src}/tables/tables.txt SHORT_NAMES data_teams)
set(picture_outputs ${data_dir}/tavrolin_logo.png ${data_dir}/tvp_unkwon.png ${data_dir}/scene_palette.png)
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
  list(APPEND picture_outputs ${data_dir}/${t}_home.tga ${data_dir}/${t}_away.tga ${data_dir}/stadium_logo_${t}.tga
       ${data_dir}/helmet_logo_${t}.tga ${data_dir}/tl_${t}.png ${data_dir}/ts_${t}.png ${data_dir}/bg_logo_${t}.png)
endforeach()
foreach(i 2 5 11 12 15 20 21 22 24 26)
  list(GET data_teams ${i} t)
  list(APPEND picture_outputs ${data_dir}/helmet_logo_${t}_mirror.tga)
endforeach()
list(APPEND picture_outputs ${data_dir}/roster_unkwon.png ${data_dir}/portrait_player.png
     ${data_dir}/headshot_player.png)
foreach(s alpha_day alpha_evening alpha_night beta_day beta_evening beta_night)
  list(APPEND picture_outputs ${data_dir}/stadium_bg_${s}.png ${data_dir}/stadium_bg_${s}_reverse.png)
endforeach()
foreach(p RANGE 0 315)
  if(p LESS 10)
    list(APPEND picture_outputs ${data_dir}/pb00${p}.tga)
  elseif(p LESS 100)
    list(APPEND picture_outputs ${data_dir}/pb0${p}.tga)
  else()
    list(APPEND picture_outputs ${data_dir}/pb${p}.tga)
  endif()
endforeach()
foreach(m blue_indicator_circle blue_indicator_circle2 neutral_indicator_circle target arrow arrow2 shadow
          redArrowHead blueArrowHead)
  list(APPEND picture_outputs ${data_dir}/${m}.tga)
endforeach()
add_custom_command(OUTPUT ${picture_outputs}
  COMMAND sh ${data_src}/pictures.sh ${QBX_CONVERT} ${QBX_DATA_FONT} ${data_src}/tables/tables.txt ${data_dir}
          ${data_teams}
  DEPENDS ${data_src}/pictures.sh ${data_src}/sprites/maneuver_icons.sh ${data_src}/tables/tables.txt
  COMMENT "Drawing the game's pictures")
list(APPEND data_outputs ${picture_outputs})

# Scenes: the player models, the animation libraries, the stadiums, ball,
# helmet, coin and cover flow, with the number rows of the tables and the clip
# timings the headless match plays by.
set(scene_outputs)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${data_src}/scenes/scenes.txt)
file(STRINGS ${data_src}/scenes/scenes.txt scene_lines REGEX "^(player|library|stadium|ball|helmet|coin|coverflow) ")
foreach(line IN LISTS scene_lines)
  string(REGEX REPLACE "^[a-z]+ ([^ ]+).*" "\\1" scene_file "${line}")
  list(APPEND scene_outputs ${data_dir}/${scene_file})
endforeach()
set(clip_table ${CMAKE_SOURCE_DIR}/tests/data/match/clips.txt)
add_custom_command(OUTPUT ${scene_outputs}
  COMMAND qbxscenes --tables ${data_src}/tables/tables.txt --clips ${clip_table} ${data_src}/scenes/scenes.txt ${data_dir}
  DEPENDS ${qbxscenes_stamp} ${data_src}/scenes/scenes.txt ${data_src}/tables/tables.txt ${clip_table}
  COMMENT "Writing the game's scenes")
list(APPEND data_outputs ${scene_outputs})

# Fonts: DejaVu under the names the menu movies ask for (the lower-cased font
# name, " italic" for italic, ".ttf"), and the bitmap font that "Batang" and
# "Arial" map to, drawn from DejaVu Sans by the fnt tool.
set(font_dir /usr/share/fonts/truetype/dejavu)
set(font_faces
  "dejavusans|DejaVuSans.ttf|DejaVuSans-Oblique.ttf"
  "_sans|DejaVuSans.ttf|DejaVuSans-Oblique.ttf"
  "_serif|DejaVuSerif.ttf|DejaVuSerif-Italic.ttf"
  "_typewriter|DejaVuSansMono.ttf|DejaVuSansMono-Oblique.ttf")
set(font_outputs)
foreach(f IN LISTS font_faces)
  string(REPLACE "|" ";" parts "${f}")
  list(GET parts 0 name)
  list(GET parts 1 upright)
  list(GET parts 2 italic)
  foreach(face IN ITEMS ${font_dir}/${upright} ${font_dir}/${italic})
    if(NOT EXISTS ${face})
      message(FATAL_ERROR "the game's fonts need ${face}: install fonts-dejavu-core and fonts-dejavu-extra (scripts/setup)")
    endif()
  endforeach()
  add_custom_command(OUTPUT "${data_dir}/${name}.ttf" "${data_dir}/${name} italic.ttf"
    COMMAND ${CMAKE_COMMAND} -E copy ${font_dir}/${upright} "${data_dir}/${name}.ttf"
    COMMAND ${CMAKE_COMMAND} -E copy ${font_dir}/${italic} "${data_dir}/${name} italic.ttf"
    DEPENDS ${font_dir}/${upright} ${font_dir}/${italic}
    VERBATIM)
  list(APPEND font_outputs "${data_dir}/${name}.ttf" "${data_dir}/${name} italic.ttf")
endforeach()
add_custom_command(OUTPUT ${data_dir}/batang.fnt
  COMMAND fnt ${font_dir}/DejaVuSans.ttf 24 ${data_dir}/batang.fnt.tmp 32 255
  COMMAND ${CMAKE_COMMAND} -E rename ${data_dir}/batang.fnt.tmp ${data_dir}/batang.fnt
  DEPENDS ${fnt_stamp} ${font_dir}/DejaVuSans.ttf
  COMMENT "Writing the bitmap font")
list(APPEND data_outputs ${font_outputs} ${data_dir}/batang.fnt)

# Sounds: one file per line of the list (sox, espeak-ng, the stream encoder),
# each its own build step so that they are made side by side; the resource
# list names every id of the list.
find_program(QBX_SOX sox)
find_program(QBX_ESPEAK espeak-ng)
if(NOT QBX_SOX OR NOT QBX_ESPEAK)
  message(FATAL_ERROR "the game's sounds need sox and espeak-ng: install sox and espeak-ng (scripts/setup)")
endif()
set(sound_list ${data_src}/sounds/sounds.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sound_list})
file(STRINGS ${sound_list} sound_lines REGEX "^([0-9]+|default)[ \t]+[a-z0-9_]+\\.s?wav")
set(sound_outputs)
foreach(line IN LISTS sound_lines)
  string(REGEX REPLACE "^[0-9a-z]+[ \t]+([a-z0-9_]+\\.s?wav).*" "\\1" sound_file "${line}")
  add_custom_command(OUTPUT ${data_dir}/${sound_file}
    COMMAND qbxsounds --sox ${QBX_SOX} --espeak ${QBX_ESPEAK} make ${sound_list} ${sound_file} ${data_dir}
    DEPENDS ${qbxsounds_stamp} ${sound_list})
  list(APPEND sound_outputs ${data_dir}/${sound_file})
endforeach()
add_custom_command(OUTPUT ${data_dir}/Res.array
  COMMAND qbxsounds res-array ${sound_list} ${data_dir}/Res.array
  DEPENDS ${qbxsounds_stamp} ${sound_list}
  COMMENT "Writing the resource list")
list(APPEND data_outputs ${sound_outputs} ${data_dir}/Res.array)

# Portraits (100 x 160) and head-shots (50 x 70) of every roster player,
# under the names the game forms from the tables (their number follows the
# rosters: a stamp stands for them).
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/portraits.stamp
  COMMAND qbxdata --portraits ${data_dir} ${data_dir}/portrait_player.png ${data_dir}/headshot_player.png
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_CURRENT_BINARY_DIR}/portraits.stamp
  DEPENDS ${qbxdata_stamp} ${table_outputs} ${data_dir}/portrait_player.png ${data_dir}/headshot_player.png
  COMMENT "Writing the players' portraits")
list(APPEND data_outputs ${CMAKE_CURRENT_BINARY_DIR}/portraits.stamp)

# The about screen's text.
add_custom_command(OUTPUT ${data_dir}/about-template.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${data_src}/about-template.txt ${data_dir}/about-template.txt
  DEPENDS ${data_src}/about-template.txt)
list(APPEND data_outputs ${data_dir}/about-template.txt)

# The intro movie: frames drawn by ImageMagick, encoded by ffmpeg.
find_program(QBX_FFMPEG ffmpeg)
if(NOT QBX_FFMPEG)
  message(FATAL_ERROR "the game's intro movie needs ffmpeg: install ffmpeg (scripts/setup)")
endif()
add_custom_command(OUTPUT ${data_dir}/intro.m4v
  COMMAND sh ${data_src}/intro.sh ${QBX_CONVERT} ${QBX_FFMPEG} ${QBX_DATA_FONT} ${data_dir}/intro.m4v
  DEPENDS ${data_src}/intro.sh
  COMMENT "Drawing the intro movie")
list(APPEND data_outputs ${data_dir}/intro.m4v)

include(${data_src}/menus/menus.cmake)

add_custom_target(qbx_data ALL DEPENDS ${data_outputs})
