#pragma once
// What the tests of the SQLite preference store share: a fresh data folder
// for each test, the store opened on it, and the error lines logged while the
// test runs (kept off standard error).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "backends/common/SqlitePrefStore.h"
#include "engine/util/Log.h"
#include "tests/engine/TempFolder.h"

namespace storetest {

namespace fs = std::filesystem;
using Values = std::map<std::string, engine::PrefValue>;

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The error lines logged while a test runs, kept off standard error.
class ErrorLogTest : public testing::Test {
protected:
    void SetUp() override {
        engine::log::setStderr(false);
        capture_ = engine::log::addCapture([this](engine::log::Level level, std::string_view line) {
            if (level == engine::log::Level::Error) errors_.emplace_back(line);
        });
    }
    void TearDown() override {
        engine::log::removeCapture(capture_);
        engine::log::setStderr(true);
    }

    std::vector<std::string> errors_;
    int capture_ = 0;
};

class StoreTest : public ErrorLogTest {
protected:
    std::unique_ptr<engine::PrefStore> open() { return engine::openSqlitePrefStore(dir_.string()); }
    fs::path dbPath() const { return dir_ / "prefs.sqlite"; }

    enginetest::TempFolder folder_;
    const fs::path dir_ = folder_.path();
};

}  // namespace storetest
