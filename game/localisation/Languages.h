#pragma once
// The current language, process-wide, and the list of those who want to know
// when it changes. The name is a column header of the text table ("English",
// "French", ...). It starts as "English" and lives for the whole run, across
// scene loads, as do the subscriptions.
//
// A subscription belongs to an owner and names an operation of it, so that the
// owner can take exactly that subscription back, typically in its destructor:
//     Languages::subscribe<&Label::onSetLanguage>(this);
//     Languages::unsubscribe<&Label::onSetLanguage>(this);
#include <functional>
#include <string>
#include <vector>

namespace Zarnel {

using SetLanguage = std::function<void()>;

class Languages {
public:
    Languages() = delete;

    static inline std::string s_currentLang = "English";

    // Sets the current language as given, without checking it against the
    // table, then calls every subscriber in the order of subscription.
    // Subscriptions added during the calls wait for the next change; those
    // removed during the calls are not called any more.
    static void setLang(const std::string& l);

    // Appends a subscription of `owner`'s `operation` (any address that tells
    // the owner's operations apart; may be null).
    static void subscribe(const void* owner, const void* operation, SetLanguage callback);
    // Removes one subscription of that owner and operation, the latest one;
    // nothing when there is none.
    static void unsubscribe(const void* owner, const void* operation);

    template <auto Method, class T>
    static void subscribe(T* owner) {
        subscribe(owner, &methodTag<Method>, [owner] { (owner->*Method)(); });
    }
    template <auto Method, class T>
    static void unsubscribe(T* owner) {
        unsubscribe(owner, &methodTag<Method>);
    }

    static size_t subscriberCount();

private:
    struct Subscription {
        const void* owner;
        const void* operation;
        SetLanguage callback;
        unsigned long serial;
    };
    // One distinct address per member operation, to name it in a subscription.
    template <auto Method>
    static inline const char methodTag = 0;

    // CollectSetLanguageFunc: the subscriptions in order.
    static inline std::vector<Subscription> CollectSetLanguageFunc;
    static inline unsigned long nextSerial_ = 1;
};

}  // namespace Zarnel
