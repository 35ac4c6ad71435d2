/*
 * Exercises the scene singletons and the instance slots on a live engine supplied by the
 * EngineTest fixture. The small types at the top each attach one helper to a component or a plain
 * struct, and the tests then create objects, load scenes or destroy objects and read the static
 * accessors. Those accessors are shared by the whole process while objects come and go, so the
 * main question is what an accessor reports once its object is gone. Frames are run after a
 * destroy and before the check.
 */
#include <gtest/gtest.h>

#include "../engine/EngineFixture.h"
#include "engine/util/Log.h"
#include "game/shell/InstanceSlot.h"
#include "game/shell/MonoObjectGame.h"
#include "game/shell/Singleton.h"

using enginetest::EngineTest;

namespace Zarnel {
struct Pool : SingletonMono<Pool> {
    int value = 0;
};
struct Keeper : SingletonPersistent<Keeper> {
    int value = 0;
};
struct Auto : SingletonMonoAutoCreate<Auto> {};
struct Plain : Singleton<Plain> {
    int n = 0;
};
// A controller that registers itself as the play scene's controllers do; one
// that forgets to clear its slot; an interface implemented by a component.
struct Panel : engine::Component {
    static inline InstanceSlot<Panel> instance;
    void awake() override { instance.set(*this); }
    // Passing this makes the clear conditional: a panel that has already lost the slot to a later
    // one must not empty it.
    void onDestroy() override { instance.clear(this); }
};
struct Forgetful : engine::Component {
    static inline InstanceSlot<Forgetful> instance;
    // There is no onDestroy here on purpose of the test: the slot itself has to notice that its
    // target is gone.
    void awake() override { instance.set(*this); }
};
struct Face : CurrentSlot<Face> {};
struct FaceOwner : engine::Component, Face {
    // Face is no component, so the slot gets two things: the interface pointer to hand out and the
    // component whose life decides whether it still counts.
    void awake() override { Face::setCurrent(this, *this); }
};
}  // namespace Zarnel

using namespace Zarnel;

namespace {
struct LogLines {
    std::vector<std::string> lines;
    int id;
    LogLines() {
        // The callback holds this, so the object must stay in place until the destructor removes
        // the capture by its id.
        id = engine::log::addCapture([this](engine::log::Level lv, std::string_view l) {
            // Each level other than Error gets the prefix I, so the prefix only tells errors from
            // the rest.
            lines.push_back(std::string(lv == engine::log::Level::Error ? "E " : "I ") +
                            std::string(l));
        });
    }
    ~LogLines() { engine::log::removeCapture(id); }
};
}  // namespace

TEST_F(EngineTest, SingletonMonoKeepsTheFirstAndEmptiesWithItsScene) {
    engine::Engine::registerScene("s1", [](engine::Scene&) {
        auto& e = engine::Engine::current();
        e.createObject("first").addComponent<Pool>().value = 1;
        // The value 2 would show up in the check below if the later copy took over the slot.
        e.createObject("second").addComponent<Pool>().value = 2;
    });
    engine::Engine::registerScene("s2", [](engine::Scene&) {});
    eng->loadSceneNow("s1");
    frames(1);
    ASSERT_NE(Pool::Instance(), nullptr);
    EXPECT_EQ(Pool::Instance()->value, 1);
    EXPECT_EQ(eng->findObject("second"), nullptr) << "the later copy removes its object";
    // s2 creates nothing, so no new Pool can refill the slot and hide a stale pointer.
    eng->loadSceneNow("s2");
    EXPECT_EQ(Pool::Instance(), nullptr) << "a destroyed object's slot counts as empty";
}

TEST_F(EngineTest, SingletonPersistentSurvivesReloadsWithItsState) {
    engine::Engine::registerScene("k", [](engine::Scene&) {
        auto& o = engine::Engine::current().createObject("keeper");
        o.addComponent<Keeper>();
        o.createChild("child");
    });
    eng->loadSceneNow("k");
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    // A freshly built Keeper has value 0, so 42 after the reload proves that the state survived
    // along with the address.
    first->value = 42;
    eng->loadSceneNow("k");
    frames(1);
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_EQ(Keeper::Instance()->value, 42);
    int keepers = 0;
    // Counting roots catches a copy that dropped only its component: its object would still be
    // there and make the count 2.
    for (auto* root : eng->allRoots())
        if (root->name() == "keeper") ++keepers;
    EXPECT_EQ(keepers, 1) << "the reloaded copy removes its whole object";
}

TEST_F(EngineTest, AutoCreateLogsOnceAndCreatesANamedObject) {
    LogLines log;
    Auto* a = Auto::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject().name(), "Auto");
    // The second call must find the object made by the first, which is why just one line is
    // logged.
    Auto* again = Auto::Instance();
    EXPECT_EQ(a, again);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "I Don't have Auto on Scene");
    EXPECT_EQ(&Plain::Instance(), &Plain::Instance());
}

TEST_F(EngineTest, DestroyInRemovesTheObjectLater) {
    auto& o = eng->createObject("temp");
    auto& m = o.addComponent<MonoObjectGame>();
    EXPECT_EQ(&m.CachedTransfrom(), &o.transform());
    m.DestroyIn(0.5f);
    // At 60 frames a second, 20 frames are about 0.33 s, still short of the 0.5 s delay; the 12
    // after them bring it to about 0.53 s.
    frames(20);
    EXPECT_NE(eng->findObject("temp"), nullptr);
    frames(12);
    EXPECT_EQ(eng->findObject("temp"), nullptr);
}

TEST_F(EngineTest, InstanceSlotsHoldTheLatestControllerAndNeverOutliveIt) {
    auto& first = eng->createObject("first").addComponent<Panel>();
    auto& second = eng->createObject("second").addComponent<Panel>();
    EXPECT_EQ(Panel::instance.get(), &second) << "the latest controller takes the slot";
    // The first panel's onDestroy runs while the slot already points at the second one.
    eng->destroy(first.gameObject());
    frames(1);
    EXPECT_EQ(Panel::instance.get(), &second)
        << "a controller no longer in the slot clears nothing";
    eng->destroy(second.gameObject());
    frames(1);
    EXPECT_EQ(Panel::instance.get(), nullptr);

    eng->createObject("forgetful").addComponent<Forgetful>();
    eng->createObject("owner").addComponent<FaceOwner>();
    ASSERT_NE(Forgetful::instance.get(), nullptr);
    ASSERT_NE(Face::current(), nullptr);
    eng->destroy(*eng->findObject("forgetful"));
    eng->destroy(*eng->findObject("owner"));
    frames(1);
    EXPECT_EQ(Forgetful::instance.get(), nullptr)
        << "a destroyed target reads empty, cleared or not";
    EXPECT_EQ(Face::current(), nullptr) << "an interface's slot empties with its component";
}
