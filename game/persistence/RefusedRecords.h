#pragma once
// Stored text that a reader refused (damaged, or of a type it does not
// expect) is never overwritten while it is the only copy: before the key is
// written again, keepAside() copies the text under "<key>.refused" (the
// first refusal, never overwritten) or "<key>.refused-last" (the latest one
// that differs), where no reader looks but a person repairing the store finds
// it. It is committed with the next flush.
#include <string>

namespace engine {
class PrefStore;
}

namespace Zarnel {

// Copies the value under `key` aside unless that copy already exists. Returns
// the key it is kept under ("" when the key holds nothing).
std::string keepAside(engine::PrefStore& prefs, const std::string& key);

}  // namespace Zarnel
