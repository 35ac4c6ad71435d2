// The text table: any file loads (faults are logged) within memory that
// follows the file's size.
#include "fuzz/FuzzTarget.h"
#include "game/localisation/TextTable.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Zarnel::TextTable table;
    table.load(fuzz::text(data, size), "GameText.tsv");
    const int lang = table.resolveLanguage("English");
    table.find("Yes", lang);
    return 0;
}
