#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace vandrel::server {

struct StorageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A statement's text. Only a literal makes one, so nothing that a client sends can become SQL.
struct Sql {
    consteval Sql(const char* literal) : text(literal) {}
    const char* text;
};

// The rows of a running statement.
class Rows {
public:
    explicit Rows(sqlite3_stmt* statement);

    bool next();
    std::int64_t number(int column) const;
    std::string text(int column) const;

private:
    friend class Connection;
    void bind(int position, std::int64_t number);
    void bind(int position, std::string_view text);

    std::unique_ptr<sqlite3_stmt, void (*)(sqlite3_stmt*)> statement_;
};

// One thread's way into a database. Every failure throws StorageError.
class Connection {
public:
    enum class Access { read, write };

    Connection(const std::string& file, Access access);

    template <typename... Values>
    Rows query(Sql sql, const Values&... values) {
        Rows rows(prepared(sql));
        [[maybe_unused]] int position = 0;
        (rows.bind(++position, values), ...);
        return rows;
    }

    // The first column of the first row.
    template <typename... Values>
    std::optional<std::string> text(Sql sql, const Values&... values) {
        Rows rows = query(sql, values...);
        return rows.next() ? std::optional(rows.text(0)) : std::nullopt;
    }

    // Returns how many rows were changed.
    template <typename... Values>
    int run(Sql sql, const Values&... values) {
        query(sql, values...).next();
        return changes();
    }

    void run_script(Sql statements);
    bool in_transaction() const;

private:
    sqlite3_stmt* prepared(Sql sql);
    int changes() const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> handle_;
    std::unordered_map<const char*, std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>> statements_;
};

} // namespace vandrel::server
