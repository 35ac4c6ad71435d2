/*
 * Picks one platform at compile time and, on awake, deactivates the whole object if that
 * platform's flag is set.
 */
#include "game/shell/FlatformDisableControl.h"

#include "engine/scene/GameObject.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Zarnel {

// A build that is neither Emscripten nor iOS takes the last branch, so a macOS or other desktop
// build reads android_disable.
FlatformDisableControl::Flatform FlatformDisableControl::current() {
#if defined(__EMSCRIPTEN__)
    return Flatform::WebGL;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    return Flatform::IOS;
#else
    return Flatform::Android;
#endif
}

bool FlatformDisableControl::disabledOn(Flatform flatform) const {
    switch (flatform) {
        case Flatform::Android:
            return android_disable;
        case Flatform::IOS:
            return ios_disable;
        case Flatform::WebGL:
            return webGL_disable;
    }
    return false;
}

void FlatformDisableControl::awake() {
    if (disabledOn(current())) gameObject().setActive(false);
}

}  // namespace Zarnel
