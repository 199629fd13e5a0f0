# Runs the bdae command as a person would: write an image from a listing, dump
# it streamed and in place, and compare both with the listing; a broken image
# must be refused. Called by ctest with -DBDAE, -DDESC and -DWORK.
file(MAKE_DIRECTORY ${WORK})
set(img ${WORK}/scene.bdae)

execute_process(COMMAND ${BDAE} write ${DESC} ${img} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "bdae write failed: ${rc}")
endif()

execute_process(COMMAND ${BDAE} dump ${img} OUTPUT_VARIABLE streamed RESULT_VARIABLE rc1)
execute_process(COMMAND ${BDAE} dump --in-place ${img} OUTPUT_VARIABLE inplace RESULT_VARIABLE rc2)
file(READ ${DESC} golden)
if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0)
  message(FATAL_ERROR "bdae dump failed: ${rc1} ${rc2}")
endif()
if(NOT streamed STREQUAL golden)
  message(FATAL_ERROR "streamed listing differs from ${DESC}:\n${streamed}")
endif()
if(NOT inplace STREQUAL streamed)
  message(FATAL_ERROR "in-place listing differs from the streamed one:\n${inplace}")
endif()

execute_process(COMMAND ${BDAE} write --fault truncated ${DESC} ${WORK}/broken.bdae RESULT_VARIABLE rc)
execute_process(COMMAND ${BDAE} dump ${WORK}/broken.bdae OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE rc)
if(rc EQUAL 0)
  message(FATAL_ERROR "a truncated image was not refused")
endif()
