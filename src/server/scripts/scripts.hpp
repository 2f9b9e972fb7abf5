#pragma once

#include "server/scripts/call.hpp"

// Each script takes a call and returns its reply's variables.
namespace vandrel::server {

// accounts.cpp
Form log_in(Call& call);
Form create_user(Call& call);

// progress.cpp
Form save_progress(Call& call);
Form top_scores(Call& call);

// levels.cpp
Form load_level(Call& call);
Form save_level(Call& call);
Form load_area(Call& call);
Form save_area(Call& call);
Form create_area(Call& call);

// yards.cpp
Form load_yard(Call& call);
Form save_yard(Call& call);
Form buy_house(Call& call);
Form reset_houses(Call& call);

// goods.cpp
Form loot(Call& call);
Form town(Call& call);
Form store(Call& call);

// daily.cpp
Form version(Call& call);
Form daily_data(Call& call);

inline Form stored_reply() {
    return {{"stat", "1"}};
}

} // namespace vandrel::server
