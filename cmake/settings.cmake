# Compiler settings and the helpers that every part of the build shares.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

set(CMAKE_CXX_FLAGS_RELEASE "-O2")
set(CMAKE_CXX_FLAGS_DEV "-O0 -g1 -D_GLIBCXX_ASSERTIONS")
set(CMAKE_CXX_FLAGS_SANITIZE
    "-O1 -g1 -D_GLIBCXX_ASSERTIONS -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all")
set(CMAKE_CXX_FLAGS_FUZZ "${CMAKE_CXX_FLAGS_SANITIZE} -fsanitize=fuzzer-no-link")

# Designated initialisers leave fields at their defaults on purpose.
add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-restrict) # GCC 12 raises it inside std::string's own operator+
    add_compile_options($<$<CONFIG:Sanitize>:-Wno-maybe-uninitialized>) # and this inside std::regex, once instrumented
endif()

if(EMSCRIPTEN)
    set(CMAKE_CXX_FLAGS_RELEASE "-Os") # every byte is downloaded
    add_compile_options(-fwasm-exceptions)
    add_link_options(-fwasm-exceptions)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD AND NOT EMSCRIPTEN)
    add_link_options(-fuse-ld=mold)
endif()

if(NOT EMSCRIPTEN)
    find_package(PkgConfig REQUIRED)
    find_package(Threads REQUIRED)
    find_package(fmt REQUIRED)
endif()

# The C++ sources below some folders.
function(vandrel_sources out)
    list(TRANSFORM ARGN APPEND "/*.cpp")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARGN})
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# A static library of everything in one folder.
function(vandrel_library name folder)
    vandrel_sources(sources ${folder})
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC src)
endfunction()

# A GoogleTest program of everything in one folder, linked with the libraries that follow.
function(vandrel_tests name folder)
    find_package(GTest REQUIRED)
    vandrel_sources(sources ${folder})
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gmock GTest::gtest_main)
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
endfunction()

enable_testing()
