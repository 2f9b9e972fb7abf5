#pragma once

#include "engine/geometry.hpp"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vandrel {

class Node;

// Finds nodes that stay put by where they are, however many there are.
class GridIndex {
public:
    void insert(Node* node, const Rect& box);
    void erase(Node* node, const Rect& box);

    // Appends each node whose box overlaps this one, once.
    void collect(const Rect& box, std::vector<Node*>& found) const;

    template <typename Test>
    bool any_at(Point point, Test test) const {
        for (const auto* entries : {&oversized_, square_at(point)}) {
            if (!entries) continue;
            for (const Entry& entry : *entries) {
                if (entry.box.contains(point) && test(*entry.node)) return true;
            }
        }
        return false;
    }

private:
    struct Entry {
        Node* node;
        Rect box;
    };

    const std::vector<Entry>* square_at(Point point) const;

    std::unordered_map<std::int64_t, std::vector<Entry>> squares_;
    std::vector<Entry> oversized_;
    Rect filled_;
};

} // namespace vandrel
