# The desktop's window and ports.

pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
pkg_check_modules(PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
pkg_check_modules(DESKTOP_SERVICES REQUIRED IMPORTED_TARGET libcurl libsecret-1 libpng)

vandrel_library(desktop src/platform/desktop)
target_link_libraries(desktop PUBLIC engine PkgConfig::SDL PkgConfig::PIXMAN Boost::headers PRIVATE PkgConfig::DESKTOP_SERVICES Threads::Threads)
# Pixel loops are too slow to watch without the optimiser, whatever the build.
set_source_files_properties(src/platform/desktop/bitmap.cpp src/platform/desktop/resize.cpp
    src/platform/desktop/sampler.cpp src/platform/desktop/warp.cpp src/platform/desktop/lettering.cpp
    PROPERTIES COMPILE_OPTIONS -O3)

vandrel_tests(desktop-tests tests/unit/desktop desktop server)
target_compile_definitions(desktop-tests PRIVATE BUILD_FOLDER="${CMAKE_BINARY_DIR}")
add_dependencies(desktop-tests art)
# Some of them compare what is painted with the reference pictures that `./run pictures` makes anew.
set_tests_properties(desktop-tests PROPERTIES LABELS pictures)

add_executable(vandrel apps/vandrel.cpp)
target_link_libraries(vandrel PRIVATE desktop game server)
add_dependencies(vandrel art sound)
add_test(NAME window COMMAND xvfb-run -a -s "-screen 0 1024x768x24 -noreset"
    ${CMAKE_SOURCE_DIR}/tests/window_test.sh $<TARGET_FILE:vandrel>)
