#pragma once
// Resources read from a folder (the build's or the installation's assets).
// Only regular files inside the folder are read, at most kMaxBytes each;
// a resource name that could leave the folder is refused.
#include <string>

#include "engine/platform/Resources.h"

namespace engine {

class FileResourceLoader : public ResourceLoader {
public:
    static constexpr size_t kMaxBytes = 64u << 20;

    explicit FileResourceLoader(std::string folder);
    std::optional<Bytes> read(const std::string& name) override;
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
};

}  // namespace engine
