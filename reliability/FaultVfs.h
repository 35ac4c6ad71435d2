#pragma once
// An SQLite VFS for tests that makes chosen file operations fail, the way a
// failing disk or a full one would. It wraps the default VFS and, once
// installed, becomes the default itself, so every connection opened
// afterwards (the preference store's too) goes through it.
//
// Arm it with an operation, a number k and an error: the k-th call of that
// operation from then on fails with the error (SQLITE_IOERR or SQLITE_FULL),
// once or for every later call too. Calls are counted per operation from the
// last arm() or reset(), whatever file they are made on.
#include <sqlite3.h>

namespace faultvfs {

enum class Op { Open, Read, Write, Sync, Truncate, Count };

struct Plan {
    Op op = Op::Write;
    int k = 1;                 // 1 = the next call
    int error = SQLITE_IOERR;  // or SQLITE_FULL
    bool persistent = false;   // every call from the k-th on fails, not only the k-th
};

// Registers the VFS as the default (only the first call does anything).
void install();
// Starts counting and fails as planned.
void arm(const Plan& plan);
// Stops failing and starts counting afresh.
void reset();
// Calls of `op` since the last arm() or reset().
int calls(Op op);
// Whether an armed plan has failed a call yet.
bool fired();

const char* name(Op op);

}  // namespace faultvfs
