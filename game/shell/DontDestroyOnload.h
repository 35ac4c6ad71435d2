#pragma once
// Keeps its scene object (with the whole tree it belongs to) alive across
// scene loads, from the object's first active frame on.
#include "engine/scene/Component.h"

namespace Zarnel {

class DontDestroyOnload : public engine::Component {
public:
    const char* typeName() const override { return "DontDestroyOnload"; }
    void start() override;
};

}  // namespace Zarnel
