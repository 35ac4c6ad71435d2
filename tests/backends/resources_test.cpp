// Resources read by name from the assets folder: only well-formed names, only
// regular files, never blocking on something that is not a file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "backends/common/FileResourceLoader.h"
#include "tests/engine/TempFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(FileResourceLoader, ReadsRegularFilesInsideItsFolderOnly) {
    enginetest::TempFolder outside;
    std::ofstream(outside.path() / "secret.txt") << "not an asset";
    enginetest::TempFolder assets;
    fs::create_directories(assets.path() / "sounds");
    std::ofstream(assets.path() / "GameText.tsv", std::ios::binary) << "ID\tEnglish\n";
    std::ofstream(assets.path() / "sounds" / "MOVE1.wav", std::ios::binary) << std::string(3, '\0');
    fs::create_directory(assets.path() / "folder");
    ::mkfifo((assets.path() / "pipe").c_str(), 0600);
    engine::FileResourceLoader loader(assets.str());

    const std::string relativeOut = "../" + outside.path().filename().string() + "/secret.txt";
    struct Case {
        std::string name;
        bool found;
        size_t size;
    };
    const Case cases[] = {
        {"GameText.tsv", true, 11}, {"sounds/MOVE1.wav", true, 3},
        {"missing.tsv", false, 0},  {"folder", false, 0},
        {"pipe", false, 0},  // must not wait for a writer
        {relativeOut, false, 0},    {outside.str() + "/secret.txt", false, 0},
    };
    for (const auto& c : cases) {
        auto bytes = loader.read(c.name);
        EXPECT_EQ(bytes.has_value(), c.found) << c.name;
        EXPECT_EQ(bytes.value_or(engine::Bytes{}).size(), c.size) << c.name;
    }
}

}  // namespace
