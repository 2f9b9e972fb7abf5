#pragma once

#include "game/shell/state/town.hpp"
#include "records/form.hpp"

namespace vandrel {

// Forgets all about the last store but its number and how far it had loaded.
void resetstore(StoreRecord& store);

// Takes over a complete reply, and marks the store ready.
void runstoreloader(StoreRecord& store, const Form& reply);

} // namespace vandrel
