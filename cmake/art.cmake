# The bake, and the art that it makes.

pkg_check_modules(BAKE REQUIRED IMPORTED_TARGET librsvg-2.0 cairo fontconfig pugixml libsodium)

vandrel_library(bake tools/bake)
target_include_directories(bake PUBLIC tools)
target_link_libraries(bake PUBLIC engine records desktop fmt::fmt PkgConfig::BAKE Threads::Threads)

add_executable(vandrel-bake apps/vandrel-bake.cpp)
target_link_libraries(vandrel-bake PRIVATE bake)

file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets SYMBOLIC)
file(GLOB_RECURSE art_sources CONFIGURE_DEPENDS assets/art/*)
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/art/clips.txt
    COMMAND vandrel-bake
    DEPENDS vandrel-bake ${art_sources} assets/tiles.toml
    COMMENT "Baking the art")
add_custom_target(art ALL DEPENDS ${CMAKE_BINARY_DIR}/art/clips.txt)
