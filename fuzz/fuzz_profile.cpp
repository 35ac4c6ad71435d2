// The stored user profile: any text reads as a profile, and the profile
// written back reads as the same one.
#include <cstdlib>

#include "fuzz/FuzzTarget.h"
#include "game/persistence/UserData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Zarnel::UserData read = Zarnel::UserData::fromJson(std::string(fuzz::text(data, size)));
    const std::string json = read.toJson();
    bool damaged = true;
    const Zarnel::UserData again = Zarnel::UserData::fromJson(json, &damaged);
    if (damaged || again.toJson() != json) std::abort();
    return 0;
}
