#pragma once
// Announcements as plain lines on a stream (the desktop's --announce): one
// line each, written at once, for tests and for bridges to a desktop screen
// reader. A line break inside an announcement becomes a space.
#include <cstdio>
#include <string>

#include "engine/platform/Accessibility.h"

namespace engine {

class PrintedAnnouncements : public Accessibility {
public:
    explicit PrintedAnnouncements(std::FILE* out) : out_(out) {}
    void announce(const std::string& text) override;

private:
    std::FILE* out_;
};

}  // namespace engine
