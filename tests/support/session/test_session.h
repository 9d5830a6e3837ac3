#pragma once
// Every test runs in a session of its own, made and bound by the test programs' main
// (session_main.cpp). A test that makes and binds sessions itself sets the test's own aside
// for a while: no session is bound during the object's life, the test's is bound again after.

namespace testsupport {

class SessionSetAside {
public:
    SessionSetAside();
    ~SessionSetAside();
    SessionSetAside(const SessionSetAside&) = delete;
    SessionSetAside& operator=(const SessionSetAside&) = delete;
};

}  // namespace testsupport
