#pragma once

#include <string_view>

namespace vandrel {

// What a store mat of a number opens: the store screen's page for it, and whether the server holds the store.
struct StoreKind {
    int first;
    int last;
    std::string_view page;
    bool on_server;
};

// A number outside them is no store: no server could answer for it.
inline constexpr StoreKind store_kinds[] = {
    {1, 2999, "buy", true},
    {3000, 3499, "gemstones", true},
    {3500, 3500, "landmaster", false},
    {3600, 3699, "troll", false},
    {3700, 3700, "wheelofmagic", false},
    {3701, 3701, "wheelofdesserts", false},
    {3702, 3702, "wheelofjunk", false},
    {4000, 4999, "inn", true},
    {5000, 5499, "library", true},
    {8000, 8999, "boom", true},
    {10000, 10000, "tutorial", false},
    {10001, 10001, "carnival", false},
    {10002, 10002, "bucket", false},
    {20000, 29999, "questmaster", true},
};

// The kind of a store number; none when it is no kind of store.
constexpr const StoreKind* store_kind(int number) {
    for (const StoreKind& kind : store_kinds)
        if (number >= kind.first && number <= kind.last) return &kind;
    return nullptr;
}

} // namespace vandrel
