// Where analytics events go: the desktop's file of JSON lines, which must
// never follow a link, wait on a pipe or write into something that is not a
// plain file, and the bounded recording of the runner and the tests.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "backends/common/FileAnalytics.h"
#include "backends/headless/RecordingAnalytics.h"
#include "engine/util/Log.h"
#include "tests/engine/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives the same
// empty string as an empty one.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const engine::AnalyticsEvent kNewGame{"StartGame", {{"mode", std::string("Kid")}}};
const engine::AnalyticsEvent kSave{"SaveGame", {{"slot", 2}, {"ok", true}}};

// Collects the error lines logged while it lives.
struct LoggedErrors {
    std::vector<std::string> lines;
    // Handle of the capture, kept so that the destructor can take it out again.
    int id;
    LoggedErrors() {
        engine::log::setStderr(false);
        // The callback holds `this`, so the object has to stay where it was built until the
        // destructor removes the capture. Levels other than Error are ignored.
        id = engine::log::addCapture([this](engine::log::Level level, std::string_view line) {
            if (level == engine::log::Level::Error) lines.emplace_back(line);
        });
    }
    ~LoggedErrors() {
        engine::log::removeCapture(id);
        engine::log::setStderr(true);
    }
};

TEST(FileAnalytics, AppendsOneJsonLinePerEventInOrder) {
    enginetest::TempFolder dir;
    const fs::path file = dir.path() / "analytics.jsonl";
    // The temporary stream closes at the end of this statement, so the earlier line is on disk
    // before the sink opens the file. It must still be there afterwards, which shows that the sink
    // appends.
    std::ofstream(file) << "{\"name\":\"Earlier\",\"params\":{}}\n";
    {
        // The sink ends with this block, before the file is compared.
        engine::FileAnalytics sink(file.string());
        sink.send(kNewGame);
        sink.send(kSave);
    }
    EXPECT_EQ(readFile(file),
              "{\"name\":\"Earlier\",\"params\":{}}\n"
              "{\"name\":\"StartGame\",\"params\":{\"mode\":\"Kid\"}}\n"
              "{\"name\":\"SaveGame\",\"params\":{\"slot\":2,\"ok\":true}}\n");
}

TEST(FileAnalytics, RefusesWhatIsNotARegularFileAndSaysSoOnce) {
    // Each case puts something at the sink's path inside `dir` and returns the path.
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        fs::path (*make)(const fs::path& dir);
    };
    const Case cases[] = {
        {"a link to a file elsewhere",
         [](const fs::path& dir) {
             // Created empty, so a single byte found in it later shows that an event went through
             // the link.
             std::ofstream(dir / "elsewhere") << "";
             fs::create_symlink(dir / "elsewhere", dir / "analytics.jsonl");
             return dir / "analytics.jsonl";
         }},
        {"a pipe nobody reads",
         [](const fs::path& dir) {
             ::mkfifo((dir / "analytics.jsonl").c_str(), 0600);
             return dir / "analytics.jsonl";
         }},
        {"a folder",
         [](const fs::path& dir) {
             fs::create_directory(dir / "analytics.jsonl");
             return dir / "analytics.jsonl";
         }},
        {"a missing parent folder", [](const fs::path& dir) { return dir / "gone" / "a.jsonl"; }},
    };
    for (const auto& c : cases) {
        enginetest::TempFolder dir;
        const fs::path at = c.make(dir.path());
        // Declared before the sink, so errors logged while the sink is built, used or destroyed
        // are all counted.
        LoggedErrors errors;
        {
            engine::FileAnalytics sink(at.string());
            for (int i = 0; i < 3; ++i) sink.send(kNewGame);  // must not block on the pipe
        }
        // Three sends to a refused path may log one error between them, not one each.
        EXPECT_EQ(errors.lines.size(), 1u) << c.name;
        // Only the link case creates this file, so the other cases pass over the check.
        if (fs::exists(dir.path() / "elsewhere")) {
            EXPECT_EQ(readFile(dir.path() / "elsewhere"), "") << "the link was followed";
        }
    }
}

TEST(RecordingAnalytics, KeepsTheNewestEventsUpToItsCapacityAndPassesEachOneOn) {
    enginetest::TempFolder dir;
    // The recording gets a pointer to this sink, so the sink is declared first and destroyed last.
    engine::FileAnalytics file((dir.path() / "analytics.jsonl").string());
    engine::RecordingAnalytics recording(3, &file);
    // Slots 0 to 4 go into room for three: 0 and 1 are pushed out, and 2, 3 and 4 stay.
    for (int slot = 0; slot < 5; ++slot) recording.send({"SaveGame", {{"slot", slot}}});

    auto kept = recording.take();
    ASSERT_EQ(kept.size(), 3u) << "a recording nobody drains must not grow without limit";
    EXPECT_EQ(std::get<int>(kept.front().params[0].second), 2) << "the oldest go first";
    EXPECT_EQ(std::get<int>(kept.back().params[0].second), 4);
    EXPECT_EQ(recording.dropped(), 2u);
    EXPECT_TRUE(recording.take().empty()) << "take() hands each event over once";

    // The file sink is still alive here, so this also needs each line to be written out by the
    // time send() returns.
    std::string lines = readFile(dir.path() / "analytics.jsonl");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 5) << "every event reaches the file";
}

}  // namespace
