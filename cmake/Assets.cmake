# The pictures are vector drawings compiled into the program. The sound effects and the music are
# made at build time from their recipes and written beside the program, under the exact names the
# game plays them by.

file(GLOB PICTURE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/pictures/*.svg)
qt_add_resources(zentrova_common zentrova_pictures
  PREFIX /pictures
  BASE ${CMAKE_SOURCE_DIR}/assets/pictures
  FILES ${PICTURE_FILES})

# The title window's first frame shows the title art. The build draws it ahead, with the program's
# own drawing code, so that frame need not wait for the vector drawing (about 45 ms).
add_executable(zentrova_predraw ${CMAKE_SOURCE_DIR}/tools/predraw.cpp)
target_link_libraries(zentrova_predraw PRIVATE zentrova_common)
set(PREDRAWN_DIR ${CMAKE_BINARY_DIR}/predrawn)
set(PREDRAWN_PICTURES "titleArt 640 480")
set(PREDRAWN_FILES)
foreach(entry IN LISTS PREDRAWN_PICTURES)
  separate_arguments(entry)
  list(GET entry 0 role)
  list(GET entry 1 width)
  list(GET entry 2 height)
  set(out ${PREDRAWN_DIR}/${role}-${width}x${height}.png)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PREDRAWN_DIR}
    # A sanitized build's tool must not fail on the font library's own leaks.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:zentrova_predraw> ${role} ${width} ${height} ${out}
    DEPENDS zentrova_predraw ${CMAKE_SOURCE_DIR}/assets/pictures/${role}.svg
    COMMENT "Drawing ${role} at ${width}x${height} ahead"
    VERBATIM)
  list(APPEND PREDRAWN_FILES ${out})
endforeach()
# They go with the front end, which opens the title window.
qt_add_resources(zentrova_frontend zentrova_predrawn_pictures
  PREFIX /predrawn
  BASE ${PREDRAWN_DIR}
  FILES ${PREDRAWN_FILES})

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
# The modules the program loads when it needs them are beside it as well.
add_dependencies(zentrova_assets zentrova_effects zentrova_tcp)
