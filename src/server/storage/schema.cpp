#include "server/storage/schema.hpp"

#include "records/number.hpp"
#include "server/storage/database.hpp"

#include <fmt/format.h>
#include <fstream>
#include <vector>

namespace vandrel::server {
namespace {

namespace fs = std::filesystem;

constexpr int schema_version = 1;

constexpr Sql schema = R"(
    CREATE TABLE accounts (
        id INTEGER PRIMARY KEY,
        name TEXT NOT NULL UNIQUE COLLATE NOCASE,
        password_hash TEXT NOT NULL,
        email TEXT NOT NULL);
    CREATE TABLE progress (
        account INTEGER PRIMARY KEY REFERENCES accounts,
        record TEXT NOT NULL,
        news TEXT NOT NULL);
    CREATE TABLE sessions (
        token_hash TEXT PRIMARY KEY,
        account INTEGER NOT NULL REFERENCES accounts,
        last_used INTEGER NOT NULL) WITHOUT ROWID;
    CREATE INDEX sessions_by_age ON sessions (last_used);
    CREATE TABLE scores (
        account INTEGER REFERENCES accounts,
        list TEXT,
        score INTEGER NOT NULL,
        PRIMARY KEY (account, list)) WITHOUT ROWID;
    CREATE INDEX scores_by_rank ON scores (list, score DESC, account);
    CREATE TABLE yards (
        account INTEGER REFERENCES accounts,
        plot INTEGER,
        record TEXT NOT NULL,
        PRIMARY KEY (account, plot));
    CREATE TABLE levels (area TEXT, code INTEGER, record TEXT NOT NULL, PRIMARY KEY (area, code));
    CREATE TABLE areas (name TEXT PRIMARY KEY, record TEXT NOT NULL);
    PRAGMA user_version = 1;
)";

int version_of(Connection& database) {
    return to_int(database.text("PRAGMA user_version").value());
}

// A folder that everybody shares, such as /tmp, is not ours to close.
void make_private(const fs::path& folder) {
    fs::create_directories(folder);
    if ((fs::status(folder).permissions() & fs::perms::sticky_bit) == fs::perms::none) {
        fs::permissions(folder, fs::perms::owner_all);
    }
}

// Looks without writing, so that what is wrong can still be rescued. The whole check reads every page and matches each
// index against its table, so that an index that misses rows is found before it answers for an account.
void inspect(const fs::path& file) {
    Connection database(file, Connection::Access::read);
    const int version = version_of(database);
    if (version > schema_version) throw StorageError("it was written by a newer version of the game");
    if (version < 1 && database.text("SELECT name FROM sqlite_schema")) throw StorageError("it is not this game's");
    if (database.text("PRAGMA integrity_check(1)") != "ok") throw StorageError("it is damaged");
}

// Looking may make the files that SQLite keeps beside a database; a database that is refused is left as it was.
void inspect_leaving_it_as_it_was(const fs::path& file) {
    std::vector<fs::path> made;
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path beside = file;
        if (!fs::exists(beside += suffix)) made.push_back(beside);
    }
    try {
        inspect(file);
    } catch (const StorageError&) {
        std::error_code ignored;
        for (const fs::path& beside : made) fs::remove(beside, ignored);
        throw;
    }
}

// SQLite keeps quiet about a setting that it does not take. Without a full flush a save that was acknowledged could be
// lost to a power cut; and with a rollback journal in place of the write-ahead log, one that a crash left in the middle
// of a save would stop the next start, which looks at the database before it writes. A database in memory keeps its
// journal there.
void require_durability(Connection& database, bool in_memory) {
    const std::string journal = database.text("PRAGMA journal_mode").value_or("");
    const std::string flush = database.text("PRAGMA synchronous").value_or("");
    if (journal != (in_memory ? "memory" : "wal") || flush != "2") {
        throw StorageError(fmt::format(
            "it needs a write-ahead log that is flushed in full (journal_mode {}, synchronous {})", journal, flush));
    }
}

Connection open_with_schema(const std::string& file) {
    Connection database(file, Connection::Access::write);
    database.run_script("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA cache_size = -32768;"
                        "PRAGMA wal_autocheckpoint = 8000; BEGIN IMMEDIATE");
    require_durability(database, file == ":memory:");
    if (version_of(database) == 0) database.run_script(schema);
    database.run("COMMIT");
    return database;
}

} // namespace

Connection open_database(const fs::path& folder) {
    if (folder.empty()) return open_with_schema(":memory:");

    const fs::path file = folder / Database::file_name;
    try {
        make_private(folder);
        if (fs::exists(file)) {
            inspect_leaving_it_as_it_was(file);
        } else {
            std::ofstream(file, std::ios::app);
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        }
        return open_with_schema(file);
    } catch (const fs::filesystem_error& error) {
        throw StorageError(fmt::format("cannot use {}: {}", folder.string(), error.code().message()));
    } catch (const StorageError& error) {
        throw StorageError(fmt::format("cannot use {}: {}", file.string(), error.what()));
    }
}

} // namespace vandrel::server
