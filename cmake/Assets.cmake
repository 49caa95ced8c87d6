# The pictures are vector drawings compiled into the program. The sound effects and the music are
# made at build time from their recipes and written beside the program, under the exact names the
# game plays them by.

file(GLOB PICTURE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/pictures/*.svg)
qt_add_resources(zentrova_common zentrova_pictures
  PREFIX /pictures
  BASE ${CMAKE_SOURCE_DIR}/assets/pictures
  FILES ${PICTURE_FILES})

find_program(SOX sox REQUIRED)
find_program(ABC2MIDI abc2midi REQUIRED)

set(ASSET_DIR ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
set(GENERATED_ASSETS)

# assets/sounds/NAME.sh makes the wave file NAME.
file(GLOB SOUND_RECIPES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sounds/*.sh)
foreach(recipe IN LISTS SOUND_RECIPES)
  get_filename_component(recipe_name ${recipe} NAME)
  string(REGEX REPLACE "\\.sh$" "" sound_name ${recipe_name})
  add_custom_command(
    OUTPUT ${ASSET_DIR}/${sound_name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ASSET_DIR}
    COMMAND sh ${recipe} ${ASSET_DIR}/${sound_name}
    DEPENDS ${recipe} ${CMAKE_SOURCE_DIR}/assets/sounds/recipe.shlib
    COMMENT "Making sound ${sound_name}"
    VERBATIM)
  list(APPEND GENERATED_ASSETS ${ASSET_DIR}/${sound_name})
endforeach()

# assets/music/NAME.abc makes the MIDI file NAME.
file(GLOB MUSIC_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/music/*.abc)
foreach(tune IN LISTS MUSIC_SOURCES)
  get_filename_component(tune_file ${tune} NAME)
  string(REGEX REPLACE "\\.abc$" "" tune_name ${tune_file})
  add_custom_command(
    OUTPUT ${ASSET_DIR}/${tune_name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ASSET_DIR}
    COMMAND ${ABC2MIDI} ${tune} -o ${ASSET_DIR}/${tune_name} -silent
    DEPENDS ${tune}
    COMMENT "Making tune ${tune_name}"
    VERBATIM)
  list(APPEND GENERATED_ASSETS ${ASSET_DIR}/${tune_name})
endforeach()

add_custom_target(zentrova_assets ALL DEPENDS ${GENERATED_ASSETS})
