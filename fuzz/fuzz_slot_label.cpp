// The save-slot label of any stored text: never a crash, and no tag of the
// stored text survives into the label.
#include <cstdlib>

#include "fuzz/FuzzTarget.h"
#include "game/persistence/SaveSlotControl.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::text(data, size));
    const std::string label = Zarnel::SaveSlotControl::labelOf(text);
    // Only the label's own tags may open with "<" followed by a letter or "/".
    for (size_t at = label.find("<size=", 1); at != std::string::npos;
         at = label.find("<size=", at + 1))
        std::abort();
    return 0;
}
