#pragma once
// The intro scene's controller. On creation it asks for 60 frames per second
// and, on the very first start after installation, empties the preference
// store (only "isNewVersion" = 1 is written back). The very first start is a
// store without "isNewVersion" (read or refused) that holds no game: a best
// score, a slot, statistics or a refused copy is never wiped. ChangeScene loads the play
// scene in the background and lets it replace the intro once the screen
// cover has faded up.
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class PrefStore;
}

namespace Zarnel {

class BrimletIntro : public engine::Component {
public:
    const char* typeName() const override { return "BrimletIntro"; }
    static constexpr const char* KEY_NEW_VERSION = "isNewVersion";

    void awake() override;
    void ChangeScene();
    static bool holdsGameData(const engine::PrefStore& prefs);

private:
    engine::Routine LoadScene();
};

}  // namespace Zarnel
