# The web server: a library that the game builds in, and the stand-alone program.

pkg_check_modules(SERVER_LIBRARIES REQUIRED IMPORTED_TARGET sqlite3 libsodium tomlplusplus)
find_package(Boost 1.81 REQUIRED CONFIG)
find_package(OpenSSL REQUIRED)
find_package(spdlog REQUIRED CONFIG)

vandrel_library(server src/server)
target_link_libraries(server PUBLIC records fmt::fmt Threads::Threads PRIVATE PkgConfig::SERVER_LIBRARIES Boost::headers OpenSSL::SSL)

add_executable(vandrel-server apps/vandrel-server.cpp)
target_link_libraries(vandrel-server PRIVATE server spdlog::spdlog)

# Programs find the world beside themselves.
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/world ${CMAKE_BINARY_DIR}/world SYMBOLIC)

# The fuzz build draws no art and lays out no assets, which these read; its tests are the fuzz programs'.
if(NOT CMAKE_BUILD_TYPE STREQUAL "Fuzz")
    pkg_check_modules(SERVER_TEST_CLIENT REQUIRED IMPORTED_TARGET libcurl)
    vandrel_tests(server-tests tests/server server PkgConfig::SERVER_TEST_CLIENT OpenSSL::SSL)
    add_dependencies(server-tests vandrel-server)
    add_test(NAME check-world COMMAND vandrel-server --check-world)
endif()
