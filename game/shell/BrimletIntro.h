#pragma once
// The intro scene's controller. On creation it asks for 60 frames per second
// and, on the very first start after installation, empties the preference
// store (only "isNewVersion" = 1 is written back). ChangeScene loads the play
// scene in the background and lets it replace the intro once the screen
// cover has faded up.
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace Zarnel {

class BrimletIntro : public engine::Component {
public:
    const char* typeName() const override { return "BrimletIntro"; }
    static constexpr const char* KEY_NEW_VERSION = "isNewVersion";

    void awake() override;
    void ChangeScene();

private:
    engine::Routine LoadScene();
};

}  // namespace Zarnel
