#pragma once
// A preference store kept as one JSON text under one name: the browser keeps
// it in localStorage, the WebAssembly scenario runner in a file. Storing one
// text at a time is what makes a flush all or nothing there: the text is
// either replaced whole or left as it was. Every value is read at open;
// writes wait in memory until flush(); a failed flush (storage full, file not
// writable) keeps them pending, logs an error line and returns false.
//
// The text is read value by value: a value that is not a 32-bit integer or a
// string (1.5, null, true, 2^40, a string with a lone surrogate escape) costs
// that value alone. It reads as missing, is listed by refused() and is kept
// as it was written under "<key>.refused" (see keepRefused). Every flush also
// stores the same text as the last good copy; a text that cannot be read as a
// store at all (cut short, edited by hand) is set aside ("broken" for the
// first, "broken-last" for the latest) and the store is restored from that
// copy, which recovered() then says.
//
// The text carries a write counter, raised once when a store opens over a
// stored text (the store that opens is the one that plays) and by every
// flush. A flush compares it with the one this store read or wrote last:
// when another writer (a tab that took the game over) has stored a newer
// text since, the flush stores nothing and fails, so an older game or a
// lower best never replaces a newer one.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/PrefStore.h"

namespace engine {

// Where the texts live: the store's own under the name "", and beside it the
// last good copy ("last-good") and set-aside texts ("broken", "broken-last").
class TextStorage {
public:
    virtual ~TextStorage() = default;
    // The text stored under `name`; nothing when none has been stored yet or it cannot be read.
    virtual std::optional<std::string> load(const std::string& name) = 0;
    // Replaces the text under `name` whole; false, leaving the old one, when it cannot.
    virtual bool save(const std::string& name, const std::string& text) = 0;
};

// Files: the store at `path`, the others at path.NAME, each replaced through a
// temporary file beside it and a rename.
std::unique_ptr<TextStorage> makeFileTextStorage(const std::string& path);

std::unique_ptr<PrefStore> openJsonPrefStore(std::unique_ptr<TextStorage> storage);

// The reader of the stored text, on its own for the fuzzer and the tests.
struct PrefDocument {
    long long writes = 0;                        // the write counter
    std::map<std::string, PrefValue> values;     // every value that could be read
    std::map<std::string, std::string> refused;  // key -> the value as it was written
    int nameless = 0;                            // values whose key could not be read
};
// Nothing when the text is not a store at all.
std::optional<PrefDocument> readPrefDocument(const std::string& text);
std::string writePrefDocument(const std::map<std::string, PrefValue>& values, long long writes);

}  // namespace engine
