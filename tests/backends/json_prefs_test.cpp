// The browser's preference store over an in-memory text storage: one bad
// value costs that value alone, an unreadable text is restored from the last
// good copy, and a writer that is behind another one stores nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "backends/common/JsonPrefStore.h"
#include "engine/util/Log.h"
#include "tests/backends/StoreFixture.h"

namespace {

using engine::PrefValue;
using Values = std::map<std::string, PrefValue>;

// Texts by name, shared by the stores opened on it (as two tabs share localStorage).
struct Texts {
    std::map<std::string, std::string> byName;
    bool full = false;
};

class MemoryTexts final : public engine::TextStorage {
public:
    explicit MemoryTexts(Texts& texts) : texts_(texts) {}
    std::optional<std::string> load(const std::string& name) override {
        auto it = texts_.byName.find(name);
        if (it == texts_.byName.end()) return std::nullopt;
        return it->second;
    }
    bool save(const std::string& name, const std::string& text) override {
        if (texts_.full) return false;
        texts_.byName[name] = text;
        return true;
    }

private:
    Texts& texts_;
};

class JsonPrefStoreTest : public storetest::ErrorLogTest {
protected:
    std::unique_ptr<engine::PrefStore> open() {
        return engine::openJsonPrefStore(std::make_unique<MemoryTexts>(texts_));
    }
    // A store as the game leaves it: a best score, a saved game, a language, the tutorial flag.
    std::string storeWith(const std::string& extraMember) {
        return R"({"zarnel-gems-prefs":1,"values":{"best_0":1234,"slot0":"0,0,1","Lang":"French",)" +
               extraMember + R"(,"isTutorial":1}})";
    }

    Texts texts_;
};

TEST_F(JsonPrefStoreTest, ABadValueCostsThatValueAloneAndIsKeptAside) {
    struct Case {
        const char* label;
        const char* stored;  // the value as the text holds it
    };
    const Case cases[] = {{"real", "1.5"},
                          {"null", "null"},
                          {"true", "true"},
                          {"beyondInt", "1099511627776"},
                          {"hugeUnsigned", "18446744073709551615"},
                          {"loneSurrogate", R"("a\ud800b")"},
                          {"object", R"({"a":[1,{"b":"}"}]})"},
                          {"array", "[1,2]"},
                          {"badEscape", R"("\q")"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        texts_ = {};
        errors_.clear();
        texts_.byName[""] = storeWith(std::string(R"("music":)") + c.stored);
        auto store = open();
        EXPECT_EQ(store->getInt("best_0"), 1234);
        EXPECT_EQ(store->getString("slot0"), "0,0,1");
        EXPECT_EQ(store->getString("Lang"), "French");
        EXPECT_EQ(store->getInt("isTutorial"), 1);
        EXPECT_FALSE(store->hasKey("music"));
        EXPECT_EQ(store->getInt("music", 7), 7) << "a refused value reads as its default";
        EXPECT_EQ(store->refused(), (std::map<std::string, std::string>{{"music", c.stored}}));
        EXPECT_EQ(store->getString("music.refused"), c.stored);
        EXPECT_FALSE(store->recovered().empty()) << "the player is told";
        EXPECT_EQ(errors_.size(), 1u) << "one line names the refused values";
        ASSERT_TRUE(store->flush());
        EXPECT_FALSE(texts_.byName.count("broken")) << "a good text is never set aside";
        // Reopened: the copy is there and nothing more is written aside.
        auto again = open();
        EXPECT_EQ(again->getString("music.refused"), c.stored);
        EXPECT_EQ(again->getInt("best_0"), 1234);
        EXPECT_TRUE(again->refused().empty());
        EXPECT_TRUE(again->recovered().empty()) << "told once";
    }
}

TEST_F(JsonPrefStoreTest, AFirstAndALastRefusalAreKeptNeitherOverwrittenByLaterOnes) {
    texts_.byName[""] = storeWith(R"("music":1.5)");
    open()->flush();
    for (const char* later : {"2.5", "3.5"}) {
        std::string text = texts_.byName[""];
        text.insert(text.find(R"("values":{)") + 10, std::string(R"("music":)") + later + ",");
        texts_.byName[""] = text;
        auto store = open();
        EXPECT_EQ(store->getString("music.refused"), "1.5");
        EXPECT_EQ(store->getString("music.refused-last"), later);
        ASSERT_TRUE(store->flush());
    }
}

TEST_F(JsonPrefStoreTest, AnUnreadableTextIsSetAsideAndRestoredFromTheLastGoodCopy) {
    {
        auto store = open();
        store->setInt("best_0", 1234);
        store->setString("slot0", "0,0,1");
        ASSERT_TRUE(store->flush());
        store->setInt("best_1", 50);
        ASSERT_TRUE(store->flush());
    }
    const std::string good = texts_.byName[""];
    for (const std::string& damaged :
         {good.substr(0, good.size() / 2), std::string("not json"), std::string(""),
          std::string(R"({"values":{}})"), std::string(R"({"zarnel-gems-prefs":1,"values":[]})"),
          good + "x"}) {
        SCOPED_TRACE(damaged);
        texts_.byName[""] = damaged;
        auto store = open();
        EXPECT_EQ(store->all(), (Values{{"best_0", 1234}, {"best_1", 50}, {"slot0", "0,0,1"}}));
        EXPECT_NE(store->recovered().find("restored from the last good copy"), std::string::npos);
        ASSERT_TRUE(store->flush()) << "the restored values are stored again";
        EXPECT_EQ(open()->getInt("best_0"), 1234);
    }
    // The first damaged text and the latest are both kept.
    EXPECT_EQ(texts_.byName["broken"], good.substr(0, good.size() / 2));
    EXPECT_EQ(texts_.byName["broken-last"], good + "x");
}

// Two tabs on one storage: the store opened last plays. The one that is
// behind stores nothing, so neither a lower best nor an older saved game
// replaces what the other stored, even before the other has stored a change.
TEST_F(JsonPrefStoreTest, AWriterBehindANewerTextStoresNothing) {
    {
        auto first = open();
        first->setInt("best_0", 5);
        first->setString("slot0", "A's game");
        ASSERT_TRUE(first->flush());
    }
    auto tabA = open();
    auto tabB = open();  // the game moved to a second tab
    tabA->setInt("best_0", 0);
    tabA->setString("slot0", "A's older game");
    EXPECT_FALSE(tabA->flush());
    EXPECT_FALSE(tabA->writable());
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_FALSE(tabA->flush()) << "still behind";
    EXPECT_EQ(errors_.size(), 1u) << "said once";
    EXPECT_EQ(open()->getString("slot0"), "A's game");
    // A reload (a new store) plays on; a store that fell behind stays behind.
    tabB.reset();
    auto reloaded = open();
    reloaded->setString("slot0", "B's game");
    ASSERT_TRUE(reloaded->flush());
    EXPECT_FALSE(tabA->flush());
    auto last = open();
    EXPECT_EQ(last->getInt("best_0"), 5);
    EXPECT_EQ(last->getString("slot0"), "B's game");
}

TEST_F(JsonPrefStoreTest, AFullStorageKeepsTheWritesPending) {
    auto store = open();
    store->setInt("best_0", 3);
    texts_.full = true;
    EXPECT_FALSE(store->flush());
    EXPECT_FALSE(store->writable());
    texts_.full = false;
    EXPECT_TRUE(store->flush());
    EXPECT_TRUE(store->writable());
    EXPECT_EQ(open()->getInt("best_0"), 3);
}

}  // namespace
