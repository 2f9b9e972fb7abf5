#pragma once

#include "server/scripts/call.hpp"

namespace vandrel::server {

using AccountId = std::int64_t;

// Gives the caller, who has proved an account's password, a cookie that stands for it.
void begin_session(Call& call, AccountId account);

// The account that `username` names. Refuses the call unless its session is that account's.
AccountId require_account(const Call& call);

// Refuses the call unless it carries the author's key.
void require_author(const Call& call);

} // namespace vandrel::server
