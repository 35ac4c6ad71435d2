#pragma once
// The data folder on disk: made private to its owner, and held by one copy of
// the game at a time.
//
// The folder is created 0700 when missing (a folder that exists keeps its
// mode), and the game's files in it are created 0600, whatever the process's
// umask says: the folder holds the player's progress and logs.
//
// DataFolderLock is an advisory lock (flock) on the folder itself, so it needs
// no file of its own and works on a read-only folder too. The kernel lets it
// go when the process ends, however it ends. A second copy of the game on the
// same folder cannot take it and is refused before it reads or writes anything.
#include <string>

namespace engine {

// Creates `folder` (and its parents) when missing, the folder itself 0700.
// False, with the reason in `why`, when it does not exist afterwards.
bool ensurePrivateFolder(const std::string& folder, std::string& why);

// Creates an empty file readable and writable by its owner only, unless one is
// there. False when none could be made (the caller finds out why when it opens it).
bool createPrivateFile(const std::string& path);

class DataFolderLock {
public:
    enum class Result { Held, InUse, Unsupported };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock on `folder` without waiting. Unsupported (with `why`) when
    // the folder cannot be locked at all; the game then runs without the lock.
    Result acquire(const std::string& folder, std::string& why);
    void release();

private:
    int fd_ = -1;
};

}  // namespace engine
