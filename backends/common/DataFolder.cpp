/*
 * Creates the data folder and its files with owner-only modes, and locks the folder through a
 * descriptor of its own. The lock's whole state is fd_: -1 means nothing is held, and closing the
 * descriptor gives the lock up.
 */
#include "backends/common/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

bool ensurePrivateFolder(const std::string& folder, std::string& why) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    const fs::path path(folder);
    if (path.has_parent_path() && !path.parent_path().empty()) {
        // An error here is not checked, because the mkdir below then fails and gives the reason.
        fs::create_directories(path.parent_path(), ec);
    }
    // EEXIST passes, as another process may have just made the folder; the check below catches a
    // plain file at that name.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        why = std::strerror(errno);
        return false;
    }
    if (!fs::is_directory(folder, ec)) {
        why = "it is not a folder";
        return false;
    }
    return true;
}

bool createPrivateFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

DataFolderLock::~DataFolderLock() {
    release();
}

DataFolderLock::Result DataFolderLock::acquire(const std::string& folder, std::string& why) {
    // A flock belongs to the opened descriptor, so an old one still open on this folder would make
    // the new attempt report InUse.
    release();
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        why = std::strerror(errno);
        return Result::Unsupported;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return Result::Held;
    const int err = errno;
    ::close(fd_);
    fd_ = -1;
    why = std::strerror(err);
    return err == EWOULDBLOCK ? Result::InUse : Result::Unsupported;
}

void DataFolderLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace engine
