# One libFuzzer program for each file of tests/fuzz. They need Clang, so they have a build of their own. Among the tests each
# reads a few thousand inputs from a fixed seed, so that it keeps building and running; `./run fuzz` searches for longer.

foreach(name records service)
    add_executable(${name}-fuzz tests/fuzz/${name}_fuzz.cpp)
    target_link_libraries(${name}-fuzz PRIVATE server)
    target_link_options(${name}-fuzz PRIVATE -fsanitize=fuzzer)
    add_test(NAME ${name}-fuzz
        COMMAND ${name}-fuzz -seed=1 -runs=20000 -dict=${CMAKE_SOURCE_DIR}/tests/fuzz/words.dict
            -artifact_prefix=${CMAKE_BINARY_DIR}/${name}-fuzz- -verbosity=0)
endforeach()
