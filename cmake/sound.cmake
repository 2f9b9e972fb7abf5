# Effects and voices become sounds/CLASS.mp3, and scores become music/KEY.mp3, in the build folder.

set(sound_tools ${CMAKE_SOURCE_DIR}/tools/sound)
set(sound_files)

# One MP3 file, made by a script of tools/sound from a source and any further arguments.
macro(vandrel_sound file script source)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${file}
        COMMAND ${sound_tools}/${script} ${source} ${ARGN} ${CMAKE_BINARY_DIR}/${file}
        DEPENDS ${source} ${sound_tools}/${script} ${sound_tools}/common.sh
        COMMENT "Rendering ${file}" VERBATIM)
    list(APPEND sound_files ${CMAKE_BINARY_DIR}/${file})
endmacro()

file(GLOB recipe_books CONFIGURE_DEPENDS assets/sound/*.recipes)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${recipe_books})
foreach(book ${recipe_books})
    file(STRINGS ${book} headings REGEX "^\\[[A-Za-z0-9_]+\\]")
    string(REGEX MATCHALL "\\[[A-Za-z0-9_]+\\]" headings "${headings}")
    string(REGEX REPLACE "[][]" "" classes "${headings}")
    foreach(class ${classes})
        vandrel_sound(sounds/${class}.mp3 render-effect ${book} ${class})
    endforeach()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/score_keys.cmake)
file(GLOB_RECURSE scores CONFIGURE_DEPENDS music/*.abc)
vandrel_check_score_keys(${scores})
foreach(score ${scores})
    get_filename_component(key ${score} NAME_WE)
    vandrel_sound(music/${key}.mp3 render-track ${score})
endforeach()

add_custom_target(sound ALL DEPENDS ${sound_files})

pkg_check_modules(sound_decoder REQUIRED IMPORTED_TARGET SDL2_mixer)
vandrel_tests(sound-tests tests/unit/sound PkgConfig::sound_decoder)
target_sources(sound-tests PRIVATE src/game/shell/sounds.cpp)
target_include_directories(sound-tests PRIVATE src)
target_compile_definitions(sound-tests PRIVATE BUILD_FOLDER="${CMAKE_BINARY_DIR}")
add_dependencies(sound-tests sound)
add_test(NAME sound-tools COMMAND ${CMAKE_SOURCE_DIR}/tests/unit/sound/tools_test.sh)
