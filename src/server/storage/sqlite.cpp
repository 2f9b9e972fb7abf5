/*
 * Wraps the SQLite C library so that failures become exceptions and each resource has an owner.
 * The connection prepares a statement the first time its literal is met and keeps it, while a row
 * reader only borrows it and resets it when done. A query binds its values first and then steps
 * through the rows. Two readers of one literal would share a statement, so the first must be gone
 * before the second starts.
 */
#include "server/storage/sqlite.hpp"

#include <sqlite3.h>

namespace vandrel::server {
namespace {

constexpr int busy_timeout_ms = 5000;

void check(int result, sqlite3* handle) {
    if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE)
        throw StorageError(sqlite3_errmsg(handle));
}

} // namespace

Rows::Rows(sqlite3_stmt* statement) : statement_(statement, [](sqlite3_stmt* done) { sqlite3_reset(done); }) {}

// Stop at false: another step after the last row would run the statement again from the start.
bool Rows::next() {
    const int result = sqlite3_step(statement_.get());
    check(result, sqlite3_db_handle(statement_.get()));
    return result == SQLITE_ROW;
}

std::int64_t Rows::number(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

std::string Rows::text(int column) const {
    // The text is fetched before its byte count, since fetching may convert the value and change
    // its length. NULL has no bytes and gives an empty string.
    const auto* first = sqlite3_column_text(statement_.get(), column);
    return {first, first + sqlite3_column_bytes(statement_.get(), column)};
}

void Rows::bind(int position, std::int64_t number) {
    check(sqlite3_bind_int64(statement_.get(), position, number), sqlite3_db_handle(statement_.get()));
}

void Rows::bind(int position, std::string_view text) {
    const char* first = text.empty() ? "" : text.data(); // a null pointer would bind NULL
    check(sqlite3_bind_text64(statement_.get(), position, first, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8),
          sqlite3_db_handle(statement_.get()));
}

Connection::Connection(const std::string& file, Access access) : handle_(nullptr, sqlite3_close) {
    const int mode = access == Access::read ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3* handle = nullptr;
    const int result = sqlite3_open_v2(file.c_str(), &handle, mode | SQLITE_OPEN_NOMUTEX, nullptr);
    // Owned before the check, because SQLite can hand out a handle even when opening fails, and
    // that one must be closed too.
    handle_.reset(handle);
    check(result, handle);
    sqlite3_busy_timeout(handle, busy_timeout_ms);
}

void Connection::run_script(Sql statements) {
    check(sqlite3_exec(handle_.get(), statements.text, nullptr, nullptr, nullptr), handle_.get());
}

bool Connection::in_transaction() const {
    return sqlite3_get_autocommit(handle_.get()) == 0;
}

sqlite3_stmt* Connection::prepared(Sql sql) {
    if (const auto found = statements_.find(sql.text); found != statements_.end()) return found->second.get();
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v3(handle_.get(), sql.text, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr),
          handle_.get());
    statements_.try_emplace(sql.text, statement, sqlite3_finalize);
    return statement;
}

int Connection::changes() const {
    return sqlite3_changes(handle_.get());
}

} // namespace vandrel::server
