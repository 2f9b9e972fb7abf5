/*
 * Reads, writes and checks an area kept as text, in three sections whose fields are parted by "a".
 * Reading is lenient and looks at the third section alone, while the check takes the sections in
 * turn and reads the zones only once their form is known to be right.
 */
#include "records/area_string.hpp"

#include "records/fields.hpp"
#include "records/text.hpp"

#include <algorithm>

namespace vandrel {
namespace {

constexpr std::size_t setting_count = 5;
constexpr std::size_t link_count = 24;
// The editor takes 40 letters, of up to four bytes each.
constexpr std::size_t longest_track = 200;

} // namespace

std::optional<Zones> read_area(std::string_view text) {
    const auto sections = split(text, section_separator);
    if (sections.size() < 3) return std::nullopt;
    Zones zones;
    // The one reader is carried through the whole loop and moves on a field for each zone, so the
    // zones fill in order; fields past the last zone are ignored.
    std::for_each(zones.begin(), zones.end(), FieldReader(sections[2], "a"));
    return zones;
}

std::string write_area(const AreaString& area) {
    FieldWriter settings('a');
    settings(area.levelstyle);
    settings(area.levelmusic);
    for (const int number : {area.levelwidth, area.levelheight, area.levelcodenumber}) settings(number);

    FieldWriter links('a');
    for (std::size_t link = 0; link < link_count; ++link) links(0);

    FieldWriter zones('a');
    for (const int code : area.zones) zones(code);
    return settings.text.append(section_separator).append(links.text).append(section_separator).append(zones.text);
}

// The track's name may hold an "a", so the settings are told apart from both ends.
Fault area_string_fault(std::string_view text) {
    const auto sections = split(text, section_separator);
    if (sections.size() != 3) return "an area has three sections";

    const std::string_view settings = sections[0];
    const auto numbers = split(settings, "a");
    // Five fields at least keep the first and the last three apart, with something left between
    // them for the track.
    if (numbers.size() < setting_count || !std::all_of(numbers.end() - 3, numbers.end(), is_written_whole) ||
        !is_written_whole(numbers.front())) {
        return "an area's settings are a style, a track and three numbers";
    }
    // Counts the four numbers and the "a" beside each. In "0amapa10a20a3" that is 2 + 3 + 3 + 2 =
    // 10 of 13 bytes, which leaves "map" from the third byte on.
    std::size_t around = numbers.front().size() + 1;
    for (auto number = numbers.end() - 3; number != numbers.end(); ++number) around += number->size() + 1;
    const std::string_view track = settings.substr(numbers.front().size() + 1, settings.size() - around);
    if (track.empty() || track.size() > longest_track || !is_typed_text(track)) {
        return "an area's track is a name of 1 to 200 bytes of text";
    }

    const auto links = split(sections[1], "a");
    if (links.size() != link_count || !std::all_of(links.begin(), links.end(), is_written_whole)) {
        return "an area has 24 links";
    }
    const auto zones = split(sections[2], "a");
    if (zones.size() != std::size_t{Zones::size()} || !std::all_of(zones.begin(), zones.end(), is_written_whole)) {
        return "an area has 100 zone codes";
    }
    // There is always a value here, since three sections were found above. A code such as -5 is a
    // whole number and gets this far.
    const Zones codes = *read_area(text);
    if (!std::all_of(codes.begin(), codes.end(), is_picture_code)) return "a zone code is 0 to 9999";
    return std::nullopt;
}

} // namespace vandrel
