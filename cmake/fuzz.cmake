# One libFuzzer program for each file of tests/fuzz. They need Clang, so they have a build of their own.

foreach(name records service)
    add_executable(${name}-fuzz tests/fuzz/${name}_fuzz.cpp)
    target_link_libraries(${name}-fuzz PRIVATE server)
    target_link_options(${name}-fuzz PRIVATE -fsanitize=fuzzer)
endforeach()
