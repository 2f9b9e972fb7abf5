#pragma once

#include <string>
#include <vector>

namespace vandrel::server {

// A line of one of the world's files.
struct Where {
    std::string file;
    int line = 0;
};

// Something wrong with the world. The readers throw it; the loader notes it and goes on with the next entry.
struct Problem {
    Where where;
    std::string text;

    // "world/lakeside/north.toml:12: the text"
    std::string line() const {
        return where.file + (where.line > 0 ? ':' + std::to_string(where.line) : "") + ": " + text;
    }
};

using Problems = std::vector<Problem>;

} // namespace vandrel::server
