/*
 * Ties named text fields of the editor's pages to fields of a level record, so one pair of
 * functions can show and take them all. The entry lists hold pointers into the record, which must
 * outlive them. `take_entries` checks what is typed against the stored form's separators before it
 * writes through those pointers.
 */
#include "game/editor/settings_entries.hpp"

#include "records/number.hpp"

namespace vandrel {
namespace {

std::string text_of(const int* field) {
    return std::to_string(*field);
}
std::string text_of(const Loose* field) {
    return field->text();
}
std::string text_of(const std::string* field) {
    return *field;
}

void store(int* field, const std::string& typed) {
    *field = to_int(typed);
}
template <typename Text>
void store(Text* field, const std::string& typed) {
    *field = typed;
}

// The stored form parts its settings with "a", its texts with "_" and its sections with "xxx", and escapes nothing.
Fault entry_fault(const SettingsEntry& entry, const std::string& typed, const LevelRecord& level) {
    const bool is_text = std::holds_alternative<std::string*>(entry.field);
    const auto* loose = std::get_if<Loose*>(&entry.field);
    // The last store is recognised by its address, so `level` has to be the same record that the
    // entries point into.
    const bool ends_section = loose && *loose == &level.store[level.store.size()];

    if (typed.find("xxx") != typed.npos) return "\"xxx\" cannot be stored in a level.";
    if (is_text && typed.find('_') != typed.npos) return "A text cannot hold \"_\".";
    if (!is_text && typed.find('a') != typed.npos) return "A setting cannot hold a small \"a\".";
    // An "x" here would run into the separator after it: "5x" and "xxx" join as "5xxxx", which
    // splits at the first "xxx" into "5" with a stray "x" behind.
    if (ends_section && typed.ends_with('x')) return "The fifth store cannot end in \"x\".";
    return std::nullopt;
}

} // namespace

SettingsEntries page_entries(LevelRecord& level) {
    return {{"widthtext", &level.levelwidth},      {"heighttext", &level.levelheight},
            {"levelmusictext", &level.levelmusic}, {"levelcmusictext", &level.challengemusic},
            {"foretext", &level.levelshade},       {"typetext", &level.leveltype}};
}

SettingsEntries popup_entries(std::string_view popup, LevelRecord& level) {
    if (popup == "extraspopup") {
        return {{"extra1text", &level.levelextra1},       {"extra1areatext", &level.levelextra1area},
                {"extra2text", &level.levelextra2},       {"extra2areatext", &level.levelextra2area},
                {"extraareatext", &level.levelexitarea},  {"extraareaxtext", &level.levelexitareax},
                {"extraareaytext", &level.levelexitareay}};
    }
    // An unknown pop-up name matches nothing below and gives an empty list.
    SettingsEntries entries;
    if (popup == "trespopup") entries.push_back({"prize", &level.levelprize});
    for (int n = 1; n <= level.store.size(); ++n) {
        const std::string number = std::to_string(n);
        // The loop counts by stores, so a number that has no message is skipped here.
        if (popup == "signpopup" && level.messagetext.has(n))
            entries.push_back({"extra" + number + "text", &level.messagetext[n]});
        if (popup == "storepopup") entries.push_back({"store" + number, &level.store[n]});
        // Each number gives two entries: for 2, "tres2" edits the treasure and "tres2t" its type.
        if (popup == "trespopup")
            entries.insert(entries.end(),
                           {{"tres" + number, &level.treasure[n]}, {"tres" + number + "t", &level.treasuretype[n]}});
    }
    return entries;
}

void show_entries(Node& page, const SettingsEntries& entries) {
    for (const SettingsEntry& entry : entries) {
        page[entry.name].set_text(std::visit([](const auto* field) { return text_of(field); }, entry.field));
    }
}

Fault take_entries(const Node& page, const SettingsEntries& entries, const LevelRecord& level) {
    // All entries are checked before the first is stored; in a single loop, a fault in the third
    // would leave the first two already changed.
    for (const SettingsEntry& entry : entries) {
        if (Fault fault = entry_fault(entry, page[entry.name].text(), level)) return fault;
    }
    for (const SettingsEntry& entry : entries) {
        std::visit([&](auto* field) { store(field, page[entry.name].text()); }, entry.field);
    }
    return std::nullopt;
}

} // namespace vandrel
