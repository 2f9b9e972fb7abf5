#pragma once

namespace vandrel {

class FieldTable;
struct GameState;

// Adds every field of the table's model state under the name that scenarios use.
void list_fields(FieldTable& table, const GameState& model);

} // namespace vandrel
