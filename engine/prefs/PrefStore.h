#pragma once
// The preference store: integers and strings by key. Writes are held in
// memory until flush(), which commits all of them at once or none; a clean
// quit flushes. Reading sees the pending writes.
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace engine {

using PrefValue = std::variant<int, std::string>;

class PrefStore {
public:
    virtual ~PrefStore() = default;

    virtual int getInt(const std::string& key, int def = 0) const = 0;
    virtual std::string getString(const std::string& key, const std::string& def = "") const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual bool hasKey(const std::string& key) const = 0;
    virtual void deleteKey(const std::string& key) = 0;
    virtual void deleteAll() = 0;
    // Commits pending writes. False when they could not be stored; they stay
    // pending in memory (a later flush tries again) and an error line has
    // been logged.
    virtual bool flush() = 0;
    // Every key with its value, pending writes included.
    virtual std::map<std::string, PrefValue> all() const = 0;

    // Writes `value` unless the key already holds a greater integer: a value
    // that may only grow (a best score) never goes down, whoever wrote last.
    // A store on disk compares with the file's value again when it commits.
    virtual void raiseInt(const std::string& key, int value);

    // False while the store knows that its writes do not reach the disk: it
    // could only be read, it lives in memory, or its last flush failed. True
    // again after a flush that stored everything.
    virtual bool writable() const { return true; }
};

// What a key holds.
enum class PrefKind { Missing, Int, String };
PrefKind kindOf(const PrefStore& store, const std::string& key);

// A store that lives in memory only (tests, and the fallback when no file can be used).
std::unique_ptr<PrefStore> makeMemoryPrefStore();

}  // namespace engine
