/*
 * Takes the component's lock once per run: the descriptor is kept in the run in progress, so a
 * later call sees it and reports taken. A contested or failed flock closes the file again.
 */
#include "calc/run/base/component_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "calc/run/base/run.h"
#include "common/entry.h"

namespace calc::run::base {

ComponentLock lock_component(std::string_view id) {
    int& held = run_in_progress().lock;  // kept open: closing it would release the lock
    if (held >= 0) return ComponentLock::taken;
    const std::string name = common::resolve_for_writing(std::string(id) + ".LCK").string();
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return ComponentLock::failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close, which may overwrite it.
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? ComponentLock::busy : ComponentLock::failed;
    }
    held = fd;
    return ComponentLock::taken;
}

}  // namespace calc::run::base
