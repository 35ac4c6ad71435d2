/*
 * Reads a named file under folder_ into memory, whole or not at all.
 */
#include "backends/common/FileResourceLoader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

FileResourceLoader::FileResourceLoader(std::string folder) : folder_(std::move(folder)) {}

std::optional<Bytes> FileResourceLoader::read(const std::string& name) {
    if (!isResourceName(name)) return std::nullopt;
    const std::string path = folder_ + "/" + name;
    // O_NONBLOCK: a pipe at that name must not hold the game up.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // The checks use the open descriptor, not the path, so they describe the very file that is
    // read below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
        size_t(st.st_size) > kMaxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    Bytes bytes(size_t(st.st_size));
    size_t done = 0;
    // The size is the one fstat gave: an empty file skips the loop and yields empty Bytes, not
    // nullopt, and bytes added to the file meanwhile are left out.
    while (done < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    ::close(fd);
    if (done != bytes.size()) return std::nullopt;  // cut short while reading
    return bytes;
}

}  // namespace engine
