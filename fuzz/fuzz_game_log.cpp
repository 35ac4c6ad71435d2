// The game log reader and the verifier: whatever the text, they answer a
// game or a refusal without a fault, and a log they accept is written back as
// the same log and verified the same way again.
#include <cstdlib>

#include "fuzz/FuzzTarget.h"
#include "game/rules/GameLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::text(data, size));
    Zarnel::GameLog log;
    std::string error;
    int action = -1;
    const bool read = Zarnel::readGameLog(text, log, error, action);
    const Zarnel::Verification v = Zarnel::verifyGameLog(text);
    if (!read) {
        if (v.valid || error.empty()) std::abort();
        return 0;
    }
    Zarnel::GameLog again;
    if (!Zarnel::readGameLog(Zarnel::writeGameLog(log), again, error, action) || !(again == log))
        std::abort();
    const Zarnel::Verification w = Zarnel::verifyGameLog(Zarnel::writeGameLog(log));
    if (w.valid != v.valid || w.score != v.score || w.board != v.board || w.action != v.action)
        std::abort();
    return 0;
}
