/*
 * Saves a login with saveshared, then wipes the account and loads it again, so that what comes
 * back can only be what storage kept. Between the two steps the tests log out, take the key ring
 * away or damage the record.
 */
#include "game/shell/remembered_login.hpp"

#include "bare_game.hpp"

namespace vandrel {
namespace {

class RememberedLogin : public BareGame {
protected:
    void log_in(const char* name, const char* password) {
        state.account.username = name;
        state.account.passtest = password;
        saveshared(game);
    }

    // Whether the next visit to the title finds a login.
    bool remembered() {
        state.account = {};
        loadshared(game);
        return state.account.sharemade;
    }
};

TEST_F(RememberedLogin, LastsFromALoginToALogOut) {
    EXPECT_FALSE(remembered());

    log_in("Ada & co", "opensesame");
    ASSERT_TRUE(remembered());
    EXPECT_EQ(state.account.saveduser, "Ada & co");
    EXPECT_EQ(state.account.password, "opensesame");
    // The record read here and the secret read after the logout share one name but are asked for
    // by separate calls.
    EXPECT_EQ(storage.read("ostra").value().find("opensesame"), std::string::npos);

    logout(game);
    EXPECT_FALSE(remembered());
    EXPECT_EQ(storage.read_secret("ostra").value_or(""), "");
}

TEST_F(RememberedLogin, NeedsTheKeyRing) {
    log_in("Ada", "opensesame");
    storage.has_key_ring = false;
    EXPECT_FALSE(remembered());

    // Saved without the ring: had Ada's secret outlived this, Bea's name would come back with
    // Ada's password.
    log_in("Bea", "swordfish");
    storage.has_key_ring = true;
    EXPECT_FALSE(remembered()) << "neither the player before, nor this name with her password";
}

TEST_F(RememberedLogin, ADamagedRecordIsNoLogin) {
    log_in("Ada", "opensesame");
    storage.write("ostra", "%zz\n");
    EXPECT_FALSE(remembered());
}

} // namespace
} // namespace vandrel
