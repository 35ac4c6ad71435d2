#include "game/localisation/Languages.h"

#include <algorithm>

namespace Zarnel {

void Languages::setLang(const std::string& l) {
    s_currentLang = l;
    if (CollectSetLanguageFunc.empty()) return;

    // Walk a snapshot of the serials: a callback may subscribe or unsubscribe
    // (itself or others) while the notification runs.
    std::vector<unsigned long> serials;
    serials.reserve(CollectSetLanguageFunc.size());
    for (const auto& s : CollectSetLanguageFunc) serials.push_back(s.serial);

    for (unsigned long serial : serials) {
        auto it = std::find_if(CollectSetLanguageFunc.begin(), CollectSetLanguageFunc.end(),
                               [serial](const Subscription& s) { return s.serial == serial; });
        if (it == CollectSetLanguageFunc.end()) continue;
        SetLanguage callback = it->callback;  // the entry may go away during the call
        if (callback) callback();
    }
}

void Languages::subscribe(const void* owner, const void* operation, SetLanguage callback) {
    CollectSetLanguageFunc.push_back({owner, operation, std::move(callback), nextSerial_++});
}

void Languages::unsubscribe(const void* owner, const void* operation) {
    for (auto it = CollectSetLanguageFunc.rbegin(); it != CollectSetLanguageFunc.rend(); ++it) {
        if (it->owner == owner && it->operation == operation) {
            CollectSetLanguageFunc.erase(std::next(it).base());
            return;
        }
    }
}

size_t Languages::subscriberCount() {
    return CollectSetLanguageFunc.size();
}

}  // namespace Zarnel
