# The game as WebAssembly, and the page that runs it. The art and sound come from the desktop's build.

set(DESKTOP_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH "The desktop's build folder, which gets web/")

vandrel_sources(web_sources src/platform/web)
add_executable(vandrel ${web_sources})
target_link_libraries(vandrel PRIVATE game)
target_link_options(vandrel PRIVATE --bind --no-entry -sMODULARIZE -sEXPORT_ES6 -sUSE_ES6_IMPORT_META=0
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH -sFILESYSTEM=0)

add_custom_target(page ALL
    COMMAND ${CMAKE_SOURCE_DIR}/tools/web/pack-page ${CMAKE_SOURCE_DIR}/src/platform/web/page ${CMAKE_BINARY_DIR}
        ${DESKTOP_BUILD}
    DEPENDS vandrel VERBATIM)
