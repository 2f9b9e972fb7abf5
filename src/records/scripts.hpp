/*
 * Holds the server's paths as constants and builds those whose last part varies: an area's town, a
 * numbered store and a music track. The three functions put a folder, the given part and an ending
 * together and return a string of their own, so nothing in the result points back to the argument.
 */
#pragma once

#include <string>
#include <string_view>

// The path of every script on the game's web server.
namespace vandrel::scripts {

inline constexpr std::string_view login = "/duzivevor/scripts/app-logintest.php";
inline constexpr std::string_view create_user = "/duzivevor/scripts/app-createuser.php";
inline constexpr std::string_view reset_houses = "/duzivevor/appsupport/createhousedatanow.php";

inline constexpr std::string_view version = "/duzivevor/appsupport/vandrel/onlinetest.php";
inline constexpr std::string_view save_progress = "/duzivevor/appsupport/vandrel/savedata.php";
inline constexpr std::string_view top_scores = "/duzivevor/appsupport/vandrel/topscores/topscores-display.php";
inline constexpr std::string_view daily_data = "/duzivevor/appsupport/vandrel/gamesetup.php";
inline constexpr std::string_view load_level = "/duzivevor/appsupport/vandrel/levelloader.php";
inline constexpr std::string_view load_area = "/duzivevor/appsupport/vandrel/arealoader.php";
inline constexpr std::string_view load_yard = "/duzivevor/appsupport/vandrel/houseloader.php";
inline constexpr std::string_view loot = "/duzivevor/appsupport/vandrel/dropdata.php";
inline constexpr std::string_view buy_house = "/duzivevor/appsupport/vandrel/createhousedata.php";
inline constexpr std::string_view save_yard = "/duzivevor/appsupport/vandrel/yardsaver.php";
inline constexpr std::string_view save_level = "/duzivevor/appsupport/vandrel/levelsaver.php";
inline constexpr std::string_view save_area = "/duzivevor/appsupport/vandrel/areasaver.php";
inline constexpr std::string_view create_area = "/duzivevor/appsupport/vandrel/areacreator.php";

// These folders end in a slash because the functions below add none.
inline constexpr std::string_view towns_folder = "/duzivevor/appsupport/vandrel/towns/";
inline constexpr std::string_view stores_folder = "/duzivevor/appsupport/vandrel/stores/";
inline constexpr std::string_view music_folder = "/vandrel/music/";

// The area is joined in as it stands, without URL escapes, so it must already be in the form that
// the path needs.
inline std::string town(std::string_view area) {
    return std::string(towns_folder).append(area).append(".php");
}

// The number is written without padding, so store 12 ends in "stores/12.php". No range is checked
// here.
inline std::string store(int number) {
    return std::string(stores_folder).append(std::to_string(number)).append(".php");
}

// The track is given without its ending: "5" becomes "5.mp3" in the music folder.
inline std::string music(std::string_view track) {
    return std::string(music_folder).append(track).append(".mp3");
}

} // namespace vandrel::scripts
