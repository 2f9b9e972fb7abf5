/*
 * Writes the small world that the server tests run on into a fresh temporary folder, and deletes
 * the folder with whatever was stored there when the sandbox goes. Tests compare replies with the
 * texts below, so a value changed here has to change there too.
 */
#include "fixtures.hpp"

#include "records/user_data_string.hpp"

#include <fmt/format.h>
#include <fstream>
#include <sstream>

namespace vandrel::server {
namespace {

// Some values are set again in the meadow, such as # with 2 here and 10 there, so that a test can
// tell which one was used.
constexpr std::string_view shared_file = R"(
legend = '.=1 #=2 M=340'
yard_legend = '.=1'
defaults = {music = "none", lines = ["From the world."]}
store_defaults = {owner = "Keeper:1:2:3:4:5:6", no_cash = "Too poor."}
loot = {tier1 = [101, 102], tier1_chance = 35, fish = [[140, 60], [144, 5]]}
calendar = {first_day = "2026-06-01", rain_chance = 30, fog_chance = 20}
courses = {meadow = 2}
beacons = {48 = ["MEADOW & CO", "meadow 45", 3]}
mysteries = {15 = [["ODD", "meadow 45", 2], ["EVEN", "meadow 46", "cave"]]}
orders = [
    {code = 11, kind = "items", text = "Fetch!", item = 101, amount = 7, prize_places = [9]},
    {code = 12, kind = "hordes", text = "Fight!"},
]

[stores]
3000 = {price = 25, gem_chance = 40, gem_no_rock = "Yes!", gem_missed = "No."}
8000 = {flights = [["FAR", 4, 90]]}
20000 = {price = 2, quest = "meadow 46"}
)";

constexpr std::string_view meadow_file = R"(
legend = '#=10 é=605'
defaults = {theme = "deadlands", title = ["THE", "Meadow"]}
loot = {tier1 = [150]}

[levels.45]
legend = '.=7'
signs = ["Hello"]
chests = [[12, 1000]]
stores = [0, 100]
map = '''
#M.
.é#
'''

[levels.46]
type = "town"
extra2 = "meadow 45"
villagers = ["Ann:1:2:3:4:5:6"]
lines = ["From the level."]
map = '.'

[stores.100]
name = "LARDER"
wares = [[101, 5, 12, "Fresh & sweet."]]
offers = [[152, 2]]
recipes = [[123, 1, "Crisp!", [101, 3], [152, 1]]]
)";

std::string blank_yards() {
    std::string text;
    // Plots count from 1 in step with the sides, so plot 2 is a square of 25 rows of 25 dots.
    for (int plot = 1; const int side : {21, 25, 29, 29}) {
        text += fmt::format("[yards.{}]\nmusic = 'none'\nmap = '''\n", plot++);
        for (int row = 0; row < side; ++row) text += std::string(side, '.') + '\n';
        text += "'''\n";
    }
    return text;
}

} // namespace

Sandbox::Sandbox() {
    // mkdtemp writes the chosen name over the six X's, so it needs a string that can be changed.
    std::string pattern = std::filesystem::temp_directory_path() / "vandrel-test-XXXXXX";
    folder_ = mkdtemp(pattern.data());
    write("world/world.toml", shared_file);
    write("world/yards.toml", blank_yards());
    write("world/meadow/area.toml", meadow_file);
}

Sandbox::~Sandbox() {
    std::filesystem::remove_all(folder_);
}

void Sandbox::write(std::string_view name, std::string_view text) const {
    create_directories((folder_ / name).parent_path());
    // The temporary stream closes with this statement, so a program started next finds the whole
    // text.
    std::ofstream(folder_ / name, std::ios::binary) << text;
}

std::string Sandbox::read(std::string_view name) const {
    std::ostringstream text;
    // A missing or empty file gives an empty string.
    text << std::ifstream(folder_ / name, std::ios::binary).rdbuf();
    return text.str();
}

std::string progress_record(int gnit) {
    return write_user_data({.gnit = static_cast<double>(gnit)});
}

} // namespace vandrel::server
