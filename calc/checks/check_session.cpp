/*
 * Keeps one process-wide pointer to the session in use. Each SessionScope saves the previous
 * pointer and restores it when it ends, so nested scopes unwind in reverse order.
 */
#include "calc/checks/check_session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace calc::checks {

namespace {

constexpr std::size_t kIdentifierLength = 4;

CheckSession* g_session_in_use = nullptr;

}  // namespace

// An identifier "ABCDEF" gives the prefix "ABCD"; shorter identifiers are kept whole.
CheckSession::CheckSession(std::string_view identifier)
    : prefix(identifier.substr(0, std::min(identifier.size(), kIdentifierLength))) {}

SessionScope::SessionScope(CheckSession& session) : previous_(g_session_in_use) { g_session_in_use = &session; }

SessionScope::~SessionScope() { g_session_in_use = previous_; }

CheckSession* session_in_use() { return g_session_in_use; }

CheckSession& current_session() {
    if (g_session_in_use == nullptr) {
        std::fputs("design checks: no session in use\n", stderr);
        std::abort();
    }
    return *g_session_in_use;
}

}  // namespace calc::checks
