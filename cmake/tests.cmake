# The unit tests of what has no part of its own, and one test for each scenario file.

if(EMSCRIPTEN)
    return()
endif()

vandrel_tests(records-tests tests/unit/records records)
vandrel_tests(engine-tests tests/unit/engine engine)
vandrel_tests(game-tests tests/unit/game play)
vandrel_tests(tools-tests tests/unit/tools play bake)
add_dependencies(tools-tests art)
add_dependencies(game-tests art sound)
# The squares of scenery beyond the levels keep their rules, and every shipped level finds its look among them.
add_test(NAME scenery-squares COMMAND ${CMAKE_SOURCE_DIR}/tools/art/scenery check)
add_test(NAME layers COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake)

file(GLOB_RECURSE scenarios CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/tests tests/scenarios/*.scenario)
# The scenery's four looks take two minutes together, and are tested side by side.
list(REMOVE_ITEM scenarios scenarios/level/scenery.scenario)
foreach(scenario ${scenarios})
    add_test(NAME ${scenario} COMMAND vandrel-play ${CMAKE_SOURCE_DIR}/tests/${scenario})
endforeach()
foreach(look "day, at 4:3" "day, at 16:9" "night, at 4:3" "night, at 16:9")
    add_test(NAME "scenarios/level/scenery.scenario: ${look}"
        COMMAND vandrel-play --only ${look} ${CMAKE_SOURCE_DIR}/tests/scenarios/level/scenery.scenario)
endforeach()
# The reference pictures of whole scenes, played from the project's root where the pictures lie; `./run pictures`
# makes them anew.
file(GLOB pictures CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/tests tests/pictures/*.scenario)
foreach(scenario ${pictures})
    add_test(NAME ${scenario} COMMAND vandrel-play ${CMAKE_SOURCE_DIR}/tests/${scenario} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(${scenario} PROPERTIES LABELS pictures)
endforeach()
