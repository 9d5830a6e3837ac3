#include "calc/checks/check_session.h"

#include <algorithm>

namespace calc::checks {

namespace {

constexpr std::size_t kIdentifierLength = 4;

CheckSession* g_session_in_use = nullptr;

}  // namespace

CheckSession::CheckSession(std::string_view identifier)
    : prefix(identifier.substr(0, std::min(identifier.size(), kIdentifierLength))) {}

SessionScope::SessionScope(CheckSession& session) : previous_(g_session_in_use) { g_session_in_use = &session; }

SessionScope::~SessionScope() { g_session_in_use = previous_; }

CheckSession& current_session() {
    // Never reached by a calculation: its runs always have a session in scope.
    static CheckSession standby;
    return g_session_in_use != nullptr ? *g_session_in_use : standby;
}

}  // namespace calc::checks
