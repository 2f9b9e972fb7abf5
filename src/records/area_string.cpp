#include "records/area_string.hpp"

#include "records/fields.hpp"
#include "records/text.hpp"

#include <algorithm>

namespace vandrel {
namespace {

constexpr std::size_t link_count = 24;

} // namespace

std::optional<Zones> read_area(std::string_view text) {
    const auto sections = split(text, section_separator);
    if (sections.size() < 3) return std::nullopt;
    Zones zones;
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

// The settings go unchecked: they are never read, and a track's name may hold an "a".
Fault area_string_fault(std::string_view text) {
    const auto sections = split(text, section_separator);
    if (sections.size() != 3) return "an area has three sections";
    if (FieldReader(sections[1], "a").size() != link_count) return "an area has 24 links";

    const FieldReader fields(sections[2], "a");
    if (fields.size() != std::size_t{Zones::size()} || !fields.all_numbers()) return "an area has 100 zone codes";
    const Zones zones = *read_area(text);
    if (!std::all_of(zones.begin(), zones.end(), is_picture_code)) return "a zone code is 0 to 9999";
    return std::nullopt;
}

} // namespace vandrel
