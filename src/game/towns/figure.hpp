#pragma once

#include "engine/node.hpp"
#include "records/look_code.hpp"

namespace vandrel {

// Dresses every figure in the node. A part without a number shows its first picture.
void dress_figure(Node& node, const LookCode& look);

} // namespace vandrel
