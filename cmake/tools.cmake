# The developers' programs.

if(EMSCRIPTEN)
    return()
endif()

vandrel_library(play tools/play)
target_include_directories(play PUBLIC tools)
target_link_libraries(play PUBLIC game server desktop fmt::fmt)

add_executable(vandrel-play apps/vandrel-play.cpp)
target_link_libraries(vandrel-play PRIVATE play)
add_dependencies(vandrel-play art sound)

find_package(benchmark REQUIRED)
vandrel_sources(bench_sources tools/bench)
add_executable(vandrel-bench ${bench_sources})
target_link_libraries(vandrel-bench PRIVATE play benchmark::benchmark_main)
add_dependencies(vandrel-bench art)

# Loaded into the game by tools/bench/in-window, it notes when frames are shown.
add_library(vandrel-frame-probe MODULE tools/probe/frame_probe.cpp)
target_link_libraries(vandrel-frame-probe PRIVATE PkgConfig::SDL ${CMAKE_DL_LIBS})
