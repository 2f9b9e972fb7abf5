#pragma once

#include "server/world/problem.hpp"

#include <filesystem>
#include <span>
#include <string_view>

namespace vandrel::server {

// A value in one of the world's files. Asking it for what it is not throws a Problem that names its line.
class Entry {
public:
    static Entry parse(const std::filesystem::path& file);

    const Where& where() const { return where_; }
    const std::string& key() const { return key_; }
    bool is_text() const { return kind_ == Kind::text; }
    bool is_list() const { return kind_ == Kind::list; }

    const std::string& text() const;
    const std::string& text_or_number() const;
    int number(int least = 0, int most = 1'000'000'000) const;
    bool flag() const;
    int key_number(int least, int most) const;

    std::span<const Entry> list(std::size_t fewest, std::size_t most) const;
    std::span<const Entry> members() const;
    const Entry* find(std::string_view key) const;
    const Entry& at(std::string_view key) const;

    // Refuses a table that has any other key, so that a slip of the pen does not go unnoticed.
    void allow_only(const std::vector<std::string_view>& keys) const;

    [[noreturn]] void fail(const std::string& reason) const;

private:
    friend struct EntryBuilder;
    enum class Kind { text, number, flag, list, table };

    Where where_;
    std::string key_;
    Kind kind_ = Kind::table;
    std::string value_;
    std::vector<Entry> children_;
};

// Tables that stand in for each other, the nearest first: a level, its area's defaults, the world's.
class Layers {
public:
    // This stack with a nearer table, if there is one, on top.
    Layers under(const Entry* table) const;

    const Entry* find(std::string_view key) const;
    const std::vector<const Entry*>& tables() const { return tables_; }

    std::string text(std::string_view key, std::string_view otherwise = "") const;
    int number(std::string_view key, int otherwise, int least = 0, int most = 1'000'000'000) const;
    bool flag(std::string_view key) const;
    std::span<const Entry> list(std::string_view key, std::size_t most) const;

private:
    std::vector<const Entry*> tables_;
};

} // namespace vandrel::server
