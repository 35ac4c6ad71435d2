/*
 * Checks the in-memory preference store, where a string key holds either an int or a string: a
 * read of a missing key or of the other type gives the caller's default, and a later write
 * replaces both value and type.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PrefStore.h"

namespace {

using engine::PrefValue;

TEST(MemoryPrefStore, MissingKeysAndWrongTypesGiveTheDefault) {
    auto store = engine::makeMemoryPrefStore();
    EXPECT_EQ(store->getInt("best_0", 7), 7);
    EXPECT_EQ(store->getString("Lang", "English"), "English");
    EXPECT_FALSE(store->hasKey("best_0"));

    store->setInt("best_0", 120);
    store->setString("Lang", "Vietnamese");
    EXPECT_EQ(store->getString("best_0", "none"), "none") << "an int key read as a string";
    EXPECT_EQ(store->getInt("Lang", -1), -1) << "a string key read as an int";
    EXPECT_EQ(store->getInt("best_0"), 120);
    EXPECT_EQ(store->getString("Lang"), "Vietnamese");
}

TEST(MemoryPrefStore, AWriteReplacesTheValueAndItsType) {
    auto store = engine::makeMemoryPrefStore();
    store->setInt("k", 1);
    store->setString("k", "text");
    EXPECT_EQ(store->getInt("k", -1), -1);
    EXPECT_EQ(store->getString("k"), "text");
    store->setInt("k", 2);
    EXPECT_EQ(store->getInt("k"), 2);
    // A single entry is left, so the string was replaced and not kept beside the int.
    EXPECT_EQ(store->all(), (std::map<std::string, PrefValue>{{"k", 2}}));
}

TEST(MemoryPrefStore, DeleteKeyAndDeleteAll) {
    auto store = engine::makeMemoryPrefStore();
    store->setInt("a", 1);
    store->setInt("b", 2);
    store->setString("c", "x");
    store->deleteKey("a");
    // Deleting an absent key changes nothing: b and c are still there below.
    store->deleteKey("not there");
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_EQ(store->all(), (std::map<std::string, PrefValue>{{"b", 2}, {"c", "x"}}));
    EXPECT_TRUE(store->flush());

    store->deleteAll();
    EXPECT_TRUE(store->all().empty());
    EXPECT_FALSE(store->hasKey("b"));
    // An emptied store takes new writes as before.
    store->setInt("d", 4);
    EXPECT_EQ(store->getInt("d"), 4);
}

}  // namespace
