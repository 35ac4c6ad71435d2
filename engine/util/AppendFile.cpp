#include "engine/util/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

int openAppendOnly(const std::string& path, std::string& why) {
    // O_NONBLOCK: a pipe put at this name must not hold the game until a reader comes.
    const int fd = ::open(
        path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "not a regular file";
        return -1;
    }
    // A regular file never waits for a reader; writes go back to the usual mode.
    ::fcntl(fd, F_SETFL, O_APPEND);
    return fd;
}

}  // namespace engine
