/*
 * Sets six parts of a figure from a look code, raising any picture number below 1 to 1: a 0
 * becomes 1, while a 5 stays 5.
 */
#include "game/towns/figure.hpp"

#include <algorithm>

namespace vandrel {

void dress_figure(Node& node, const LookCode& look) {
    const std::pair<const char*, int> parts[] = {{"head", look.head},   {"hair", look.hair},
                                                 {"shirt", look.shirt}, {"sleeves", look.sleeves},
                                                 {"hands", look.hands}, {"shoes", look.shoes}};
    for (const auto& [part, picture] : parts) node.set_look(part, std::max(picture, 1));
}

} // namespace vandrel
