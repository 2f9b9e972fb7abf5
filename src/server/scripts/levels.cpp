#include "server/scripts/scripts.hpp"
#include "server/scripts/sessions.hpp"
#include "server/world/world.hpp"

// What the editors save lies in the database and overrides the world's files.
namespace vandrel::server {

Form load_level(Call& call) {
    const std::string& area = call.key("area");
    const int code = call.number("levelcode", 1, Zones::size());
    const auto edited = call.backend.database.read([&](Connection& database) {
        return database.text("SELECT record FROM levels WHERE area = ? AND code = ?", area, code);
    });
    if (edited) return {{"levelstring", *edited}};

    const Level* level = call.world().level(area, code);
    return {{"levelstring", level ? write_level(level->record) : "nothing"}};
}

// `create` goes unread: a level whose first save was lost must still be stored by its second.
Form save_level(Call& call) {
    require_author(call);
    const std::string& area = call.key("area");
    const int code = call.number("levelnumber", 1, Zones::size());
    const std::string& record = call.record("string", level_string_fault);
    call.backend.database.write(
        [&](Connection& database) { database.run("REPLACE INTO levels VALUES (?, ?, ?)", area, code, record); });
    return stored_reply();
}

// An area that does not exist is an empty text.
Form load_area(Call& call) {
    const std::string& name = call.key("areaname");
    const auto edited = call.backend.database.read(
        [&](Connection& database) { return database.text("SELECT record FROM areas WHERE name = ?", name); });
    if (edited) return {{"levelstring", *edited}};

    const Area* area = call.world().area(name);
    return {{"levelstring", area ? write_area(area->record()) : ""}};
}

Form save_area(Call& call) {
    require_author(call);
    const std::string& name = call.key("area");
    const std::string& record = call.record("string", area_string_fault);
    call.backend.database.write(
        [&](Connection& database) { database.run("REPLACE INTO areas VALUES (?, ?)", name, record); });
    return stored_reply();
}

// The editor sends whatever it wrote last as `string`, which is often a level or nothing at all.
Form create_area(Call& call) {
    require_author(call);
    const std::string& name = call.key("area");
    std::string record = call.variables.text("string");
    if (area_string_fault(record)) record = write_area({});

    if (!call.world().area(name)) {
        call.backend.database.write(
            [&](Connection& database) { database.run("INSERT OR IGNORE INTO areas VALUES (?, ?)", name, record); });
    }
    return stored_reply();
}

} // namespace vandrel::server
