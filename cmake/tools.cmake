# The developers' programs.

if(EMSCRIPTEN)
    return()
endif()

find_package(benchmark REQUIRED)
vandrel_sources(bench_sources tools/bench)
add_executable(vandrel-bench ${bench_sources})
target_link_libraries(vandrel-bench PRIVATE server benchmark::benchmark_main)
