/*
 * Stands between SQLite and the default VFS: a file opened through it is a small wrapper with the
 * real VFS's own file behind it in the same block, and calls are forwarded to that one. Opens,
 * reads, writes, syncs and truncates first pass through check(), which counts them and may answer
 * an error instead; the other calls are forwarded uncounted. One static State holds the real VFS,
 * the tables handed to SQLite, the plan and the counts. install() has to run before any
 * forwarding, because it fills State::real.
 */
#include "reliability/FaultVfs.h"

#include <array>
#include <cstring>
#include <mutex>

namespace faultvfs {
namespace {

struct State {
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    sqlite3_io_methods methods{};
    bool armed = false;
    bool fired = false;
    Plan plan;
    std::array<int, static_cast<size_t>(Op::Count)> counts{};
};

// SQLite keeps pointers to the VFS and method tables in here, so they need static storage that
// outlives every connection.
State& state() {
    static State s;
    return s;
}

// The wrapper file: our header, the real VFS's file right behind it.
struct File {
    // Has to stay the first member: SQLite only knows the address of this header, and asFile()
    // casts that address back to the whole wrapper.
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* asFile(sqlite3_file* f) {
    return reinterpret_cast<File*>(f);
}

// Counts a call of `op` and answers the error it must fail with, or SQLITE_OK.
int check(Op op) {
    State& s = state();
    // Counted before the plan is looked at, so calls() also works unarmed, and a call that is made
    // to fail counts too.
    const int n = ++s.counts[static_cast<size_t>(op)];
    if (!s.armed || s.plan.op != op) return SQLITE_OK;
    // With k = 3, calls 1 and 2 pass and call 3 fails; call 4 passes again unless the plan is
    // persistent. Counts start at 1, so a k of 0 without persistent never fires.
    if (n == s.plan.k || (s.plan.persistent && n > s.plan.k)) {
        s.fired = true;
        // SQLITE_FULL goes out as it is for any operation. Any other planned error becomes the I/O
        // code of the operation, whose low byte is still SQLITE_IOERR; an open gets the plain
        // code.
        if (s.plan.error == SQLITE_FULL) return SQLITE_FULL;
        switch (op) {
            case Op::Read:
                return SQLITE_IOERR_READ;
            case Op::Write:
                return SQLITE_IOERR_WRITE;
            case Op::Sync:
                return SQLITE_IOERR_FSYNC;
            case Op::Truncate:
                return SQLITE_IOERR_TRUNCATE;
            default:
                return SQLITE_IOERR;
        }
    }
    return SQLITE_OK;
}

int xClose(sqlite3_file* f) {
    return asFile(f)->real()->pMethods->xClose(asFile(f)->real());
}
int xRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    if (int rc = check(Op::Read)) return rc;
    return asFile(f)->real()->pMethods->xRead(asFile(f)->real(), buf, amount, offset);
}
int xWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
    // A planned failure returns before the real file is touched, so none of the bytes are written,
    // not even a part of them.
    if (int rc = check(Op::Write)) return rc;
    return asFile(f)->real()->pMethods->xWrite(asFile(f)->real(), buf, amount, offset);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (int rc = check(Op::Truncate)) return rc;
    return asFile(f)->real()->pMethods->xTruncate(asFile(f)->real(), size);
}
int xSync(sqlite3_file* f, int flags) {
    if (int rc = check(Op::Sync)) return rc;
    return asFile(f)->real()->pMethods->xSync(asFile(f)->real(), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return asFile(f)->real()->pMethods->xFileSize(asFile(f)->real(), size);
}
int xLock(sqlite3_file* f, int level) {
    return asFile(f)->real()->pMethods->xLock(asFile(f)->real(), level);
}
int xUnlock(sqlite3_file* f, int level) {
    return asFile(f)->real()->pMethods->xUnlock(asFile(f)->real(), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return asFile(f)->real()->pMethods->xCheckReservedLock(asFile(f)->real(), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return asFile(f)->real()->pMethods->xFileControl(asFile(f)->real(), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return asFile(f)->real()->pMethods->xSectorSize(asFile(f)->real());
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return asFile(f)->real()->pMethods->xDeviceCharacteristics(asFile(f)->real());
}
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return asFile(f)->real()->pMethods->xShmMap(asFile(f)->real(), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return asFile(f)->real()->pMethods->xShmLock(asFile(f)->real(), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    asFile(f)->real()->pMethods->xShmBarrier(asFile(f)->real());
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return asFile(f)->real()->pMethods->xShmUnmap(asFile(f)->real(), deleteFlag);
}

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    State& s = state();
    File* file = asFile(f);
    // SQLite calls xClose after a failed open if the methods are set. Null here keeps a planned
    // failure from closing a real file that was never opened.
    file->base.pMethods = nullptr;
    if (int rc = check(Op::Open)) return rc;
    const int rc = s.real->xOpen(s.real, name, file->real(), flags, outFlags);
    // Only a file the real VFS opened gets methods (SQLite closes only those).
    if (file->real()->pMethods) file->base.pMethods = &s.methods;
    // The real result is passed on even when it is an error; if the real VFS set methods all the
    // same, SQLite still closes the file through the wrapper.
    return rc;
}

// The rest goes straight to the real VFS.
int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return state().real->xDelete(state().real, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return state().real->xAccess(state().real, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return state().real->xFullPathname(state().real, name, n, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) {
    return state().real->xDlOpen(state().real, name);
}
void xDlError(sqlite3_vfs*, int n, char* out) {
    state().real->xDlError(state().real, n, out);
}
void (*xDlSym(sqlite3_vfs*, void* handle, const char* sym))(void) {
    return state().real->xDlSym(state().real, handle, sym);
}
void xDlClose(sqlite3_vfs*, void* handle) {
    state().real->xDlClose(state().real, handle);
}
int xRandomness(sqlite3_vfs*, int n, char* out) {
    return state().real->xRandomness(state().real, n, out);
}
int xSleep(sqlite3_vfs*, int micro) {
    return state().real->xSleep(state().real, micro);
}
int xCurrentTime(sqlite3_vfs*, double* out) {
    return state().real->xCurrentTime(state().real, out);
}
int xGetLastError(sqlite3_vfs*, int n, char* out) {
    return state().real->xGetLastError(state().real, n, out);
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return state().real->xCurrentTimeInt64(state().real, out);
}

}  // namespace

void install() {
    static std::once_flag once;
    std::call_once(once, [] {
        State& s = state();
        // Has to be looked up before the registration below, or the default found would be this
        // wrapper and each call would forward to itself without end. The once_flag rules out a
        // second lookup for the same reason.
        s.real = sqlite3_vfs_find(nullptr);
        sqlite3_io_methods& m = s.methods;
        m.iVersion = 3;
        m.xClose = xClose;
        m.xRead = xRead;
        m.xWrite = xWrite;
        m.xTruncate = xTruncate;
        m.xSync = xSync;
        m.xFileSize = xFileSize;
        m.xLock = xLock;
        m.xUnlock = xUnlock;
        m.xCheckReservedLock = xCheckReservedLock;
        m.xFileControl = xFileControl;
        m.xSectorSize = xSectorSize;
        m.xDeviceCharacteristics = xDeviceCharacteristics;
        m.xShmMap = xShmMap;
        m.xShmLock = xShmLock;
        m.xShmBarrier = xShmBarrier;
        m.xShmUnmap = xShmUnmap;
        // No memory mapping: every page goes through xRead and xWrite.
        m.xFetch = nullptr;
        m.xUnfetch = nullptr;

        sqlite3_vfs& v = s.vfs;
        // Version 2 is what makes SQLite use xCurrentTimeInt64; the system call hooks of version 3
        // stay null and are not looked at.
        v.iVersion = 2;
        // SQLite allocates this many bytes per file, so it must cover both parts: an 8-byte
        // wrapper and a real file of 120 bytes give 128.
        v.szOsFile = static_cast<int>(sizeof(File)) + s.real->szOsFile;
        v.mxPathname = s.real->mxPathname;
        v.zName = "zg-fault";
        v.xOpen = xOpen;
        v.xDelete = xDelete;
        v.xAccess = xAccess;
        v.xFullPathname = xFullPathname;
        v.xDlOpen = xDlOpen;
        v.xDlError = xDlError;
        v.xDlSym = xDlSym;
        v.xDlClose = xDlClose;
        v.xRandomness = xRandomness;
        v.xSleep = xSleep;
        v.xCurrentTime = xCurrentTime;
        v.xGetLastError = xGetLastError;
        v.xCurrentTimeInt64 = xCurrentTimeInt64;
        // Comes last, because from here on a new connection may use the tables at once.
        sqlite3_vfs_register(&v, 1);
    });
}

void arm(const Plan& plan) {
    State& s = state();
    // Clearing the counts makes k relative to this moment: after ten writes, k = 1 still means the
    // next write.
    s.counts.fill(0);
    s.plan = plan;
    s.armed = true;
    s.fired = false;
}

void reset() {
    State& s = state();
    s.counts.fill(0);
    // The old plan stays stored but has no effect, since check() tests this flag first.
    s.armed = false;
    s.fired = false;
}

// Op::Count is the size of the array, not a valid argument.
int calls(Op op) {
    return state().counts[static_cast<size_t>(op)];
}

// Stays true after a single failure, even when later calls succeed, until the next arm() or
// reset().
bool fired() {
    return state().fired;
}

const char* name(Op op) {
    switch (op) {
        case Op::Open:
            return "xOpen";
        case Op::Read:
            return "xRead";
        case Op::Write:
            return "xWrite";
        case Op::Sync:
            return "xSync";
        case Op::Truncate:
            return "xTruncate";
        default:
            return "?";
    }
}

}  // namespace faultvfs
