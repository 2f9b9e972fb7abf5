/*
 * Puts the game's records back to their defaults in numbered batches, and derives the few values
 * that depend on the device or the hour. Some records are replaced whole, while others carry one
 * base part over. The batches share the platform record: step 1 replaces it and step 10 measures
 * the screen into it, so their order matters.
 */
#include "game/shell/defaults.hpp"

#include <algorithm>
#include <utility>

namespace vandrel {

namespace {

template <typename... Records>
void reset(Records&... records) {
    ((records = Records{}), ...);
}

// Resets a record but for the part of it that outlasts the title.
template <typename Kept, typename Record>
void reset_keeping(Record& record) {
    // `Kept` must be a base of `Record`: only that slice is moved into the fresh record, and all
    // other fields take their defaults when it is moved back.
    Record fresh;
    static_cast<Kept&>(fresh) = std::move(record);
    record = std::move(fresh);
}

PlatformFlags profile(Device::Kind kind) {
    const bool touch = kind == Device::Kind::touch;
    // A web page counts as a computer too, or its map could not be steered with the keys.
    return {.oncomputer = !touch, .onwebsite = kind == Device::Kind::web, .android = touch};
}

void reset_session(GameState& state, const Device& device) {
    state.platform = profile(device.kind);
    reset(state.account, state.scores, state.action, state.powers);
    reset_keeping<KeptMusic>(state.music);
    reset_keeping<KeptLevel>(state.level);
    reset_keeping<KeptPlay>(state.play);
    reset_keeping<KeptOrders>(state.orders);
    reset_keeping<KeptClock>(state.clock);
    reset_keeping<KeptEditor>(state.editor);
}

void measure_screen(GameState& state, const Device& device) {
    state.platform.w = std::max(device.width, device.height);
    state.platform.h = std::min(device.width, device.height);
    // `checkadmeasure` leaves the offset alone at 4:3, so it needs a known start. The sides are
    // sorted first, so 768 by 1024 measures as 1024 by 768.
    state.platform.buttonadjust = 0;
    checkadmeasure(state);
}

} // namespace

// Step 9 has no case and changes nothing here, but it still counts towards `default_steps`.
void apply_default_step(GameState& state, int step, const Device& device) {
    switch (step) {
    case 1: reset_session(state, device); break;
    case 2: reset(state.keys, state.status); break;
    case 3: reset(state.exchange); break;
    case 4: state.grid = LevelGrid::filled(empty_tile); break;
    case 5: reset(state.shots); break;
    case 6:
        reset(state.stats, state.equip, state.bag, state.finds);
        reset_keeping<KeptMap>(state.map);
        break;
    case 7:
        reset(state.area);
        reset_keeping<KeptStore>(state.store);
        break;
    case 8: reset(state.town, state.drops); break;
    case 10:
        reset(state.storage, state.trash);
        measure_screen(state, device);
        break;
    default: break;
    }
}

// Proportions are compared by cross-multiplying, which avoids rounding. 960 by 640 gives 1920 on
// both sides of the 3:2 test and so 62, while 1280 by 720 fails both tests and gets 167.
void checkadmeasure(GameState& state) {
    PlatformFlags& platform = state.platform;

    // The layouts are drawn for exactly 4:3, where the offset stays as it is.
    if (platform.w * 3 != platform.h * 4) platform.buttonadjust = platform.w * 2 == platform.h * 3 ? 62 : 167;
    if (platform.oncomputer) platform.buttonadjust = 0;
    // A web page has `oncomputer` set too, so this must come after the line that zeroes the
    // offset.
    if (platform.onwebsite) {
        platform.sornot.clear();
        platform.buttonadjust = 90;
    }
}

void resetzone(GameState& state) {
    // Only the `Zone` part of the play record is replaced; the rest carries over to the next
    // level.
    static_cast<Zone&>(state.play) = Zone{.resetpads = 1};
}

void returntomap(GameState& state) {
    state.play.redkey = false;
    state.play.bluekey = false;
    state.play.greenkey = false;
}

void findthesun(GameState& state, int hour, int minute) {
    WorldClock& clock = state.clock;
    // Day runs from 6:00 to 18:59. On the dial, hours 0 and 12 both read 12, so 0:07 becomes
    // "12:07 AM" and 13:05 becomes "1:05 PM".
    clock.dayornight = hour > 18 || hour < 6 ? DayOrNight::night : DayOrNight::day;

    const int dial_hour = hour % 12 == 0 ? 12 : hour % 12;
    clock.thetime =
        std::to_string(dial_hour) + (minute < 10 ? ":0" : ":") + std::to_string(minute) + (hour < 12 ? " AM" : " PM");
}

} // namespace vandrel
