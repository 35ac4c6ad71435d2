#pragma once
// Hides its object on the platforms chosen in the scene. Each build honours
// one flag: the desktop build stands in for the phone build and honours
// android_disable, the browser build honours webGL_disable, an iOS build
// would honour ios_disable. The others are not consulted.
#include "engine/scene/Component.h"

namespace Zarnel {

class FlatformDisableControl : public engine::Component {
public:
    const char* typeName() const override { return "FlatformDisableControl"; }

    enum class Flatform { Android, IOS, WebGL };
    // The platform of this build.
    static Flatform current();

    bool android_disable = false;
    bool ios_disable = false;
    bool webGL_disable = false;

    void awake() override;
    // Whether the object is hidden on that platform.
    bool disabledOn(Flatform flatform) const;
};

}  // namespace Zarnel
