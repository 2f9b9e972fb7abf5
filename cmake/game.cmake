# The game itself. It knows no platform.

vandrel_library(game src/game)
target_link_libraries(game PUBLIC engine records)
target_precompile_headers(game PRIVATE <algorithm> <array> <cmath> <functional> <map> <memory> <optional> <span>
    <string> <string_view> <vector>)
