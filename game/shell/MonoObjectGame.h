#pragma once
// A component base with a cached placement node and per-step hooks that its
// owner drives (the base never calls them).
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Zarnel {

class MonoObjectGame : public engine::Component {
public:
    MonoObjectGame() {
        registerInvoke("Destroy", [this] { Destroy(); });
    }

    engine::RectTransform& CachedTransfrom() {
        if (!cachedTransform) cachedTransform = &transform();
        return *cachedTransform;
    }
    void setCachedTransfrom(engine::RectTransform* t) { cachedTransform = t; }

    virtual void Init() {}
    virtual void UpdateGame() {}
    virtual void FixedUpdateGame() {}
    virtual void LateUpdateGame() {}
    // Removes this object after `duration` seconds.
    virtual void DestroyIn(float duration) { invoke("Destroy", duration); }

private:
    void Destroy();
    engine::RectTransform* cachedTransform = nullptr;
};

}  // namespace Zarnel
