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

    // Keys whose stored value could not be read when the store was opened (a
    // type the store cannot hold, a number beyond int, text that is not
    // text), each with that value as it was stored, written out as text.
    // Such a key reads as missing, so every reader takes its default; the
    // store keeps the text under "<key>.refused" (keepRefused) and never
    // clears, moves or rewrites any other key because of it.
    virtual std::map<std::string, std::string> refused() const { return {}; }

    // What the store had to recover from when it was opened, for the player:
    // a stored text or file that could not be read at all, set aside, and the
    // copy or the empty store that took its place, or values refused and kept
    // aside for the first time. Empty when nothing.
    virtual std::string recovered() const { return {}; }
};

// Keeps `text`, a value of `key` that could not be read, where no reader
// looks but a person repairing the store finds it: under "<key>.refused" for
// the first refusal (never overwritten) and "<key>.refused-last" for the
// latest one that differs from the first. Returns the key it is kept under;
// nothing is written when that key already holds the same text (`written`,
// when given, says whether a copy was written). The copy is committed with
// the next flush.
std::string keepRefused(PrefStore& store, const std::string& key, const std::string& text,
                        bool* written = nullptr);

// For a store just opened: keeps every value of store.refused() aside and
// logs one error line naming them. Returns what to tell the player when a
// value was kept aside for the first time (empty when every copy was there
// already: a value refused at every start is told once).
std::string keepRefusedValues(PrefStore& store);

// Whether `key` was stored at all, read or refused.
bool isStored(const PrefStore& store, const std::string& key);

// What a key holds.
enum class PrefKind { Missing, Int, String };
PrefKind kindOf(const PrefStore& store, const std::string& key);

// A store that lives in memory only (tests, and the fallback when no file can be used).
std::unique_ptr<PrefStore> makeMemoryPrefStore();

}  // namespace engine
