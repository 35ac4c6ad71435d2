#pragma once
// The page's resources: files the page has put into the in-memory file system
// under one folder before the game starts (the text table). Sound clips are
// fetched only after the first frame, by the audio device itself: until a
// clip is there, its name reads as an empty resource, which the web audio
// device takes as "fetch it by name".
#include <string>

#include "backends/common/FileResourceLoader.h"

namespace engine::web {

class WebResourceLoader : public ResourceLoader {
public:
    explicit WebResourceLoader(std::string folder) : files_(std::move(folder)) {}
    std::optional<Bytes> read(const std::string& name) override;

private:
    FileResourceLoader files_;
};

}  // namespace engine::web
