#pragma once

#include "game/towns/store_page.hpp"

namespace vandrel {

// shop.cpp
StorePageMaker buy_page, sell_page, make_page, gem_sell_page;
// gem_cutter.cpp
StorePageMaker gem_page;
// services.cpp
StorePageMaker training_page, quest_page, inn_page, duck_trade_page;
// journeys.cpp
StorePageMaker flights_page, bucket_page, troll_page;
// land_and_library.cpp
StorePageMaker land_page, library_page;
// prize_wheels.cpp
StorePageMaker magic_wheel_page, dessert_wheel_page, junk_wheel_page;

} // namespace vandrel
