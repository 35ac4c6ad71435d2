/*
 * Creates the data folder at construction, where a failure does not throw, and answers each link
 * request by logging and keeping the URL.
 */
#include "backends/headless/HeadlessPlatform.h"

#include <filesystem>

#include "engine/util/Log.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(std::string dataFolder) : data_(std::move(dataFolder)) {
    std::error_code ec;
    std::filesystem::create_directories(data_, ec);
}

bool HeadlessPlatform::openLink(const std::string& url) {
    links_.push_back(url);
    log::info("Open link: " + url);
    return true;
}

}  // namespace engine
