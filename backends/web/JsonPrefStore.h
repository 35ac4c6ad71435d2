#pragma once
// A preference store kept as one JSON text under one name: the browser keeps
// it in localStorage, the WebAssembly scenario runner in a file. Storing one
// text at a time is what makes a flush all or nothing there: the text is
// either replaced whole or left as it was. Every value is read at open;
// writes wait in memory until flush(); a failed flush (storage full, file not
// writable) keeps them pending, logs an error line and returns false.
//
// A stored text that is not such a store (cut short, edited by hand) is set
// aside under a second name and the store starts empty, with an error line.
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/PrefStore.h"

namespace engine {

// Where the text lives.
class TextStorage {
public:
    virtual ~TextStorage() = default;
    // The stored text; nothing when none has been stored yet or it cannot be read.
    virtual std::optional<std::string> load() = 0;
    // Replaces the stored text whole; false, leaving the old one, when it cannot.
    virtual bool save(const std::string& text) = 0;
    // Keeps an unreadable text under a second name for whoever wants to look at it.
    virtual void setAside(const std::string& text) = 0;
};

// A file, replaced through a temporary file beside it and a rename; set aside as FILE.broken.
std::unique_ptr<TextStorage> makeFileTextStorage(const std::string& path);

std::unique_ptr<PrefStore> openJsonPrefStore(std::unique_ptr<TextStorage> storage);

}  // namespace engine
