/*
 * A log capture added on construction and removed on destruction copies error-level lines into a
 * vector; its callback holds the object's address, so the object can be neither copied nor moved.
 */
#pragma once
// Collects the error lines logged while it lives.
#include <string>
#include <vector>

#include "engine/util/Log.h"

namespace Zarnel::testing {

class ErrorLines {
public:
    ErrorLines() {
        id_ = engine::log::addCapture([this](engine::log::Level level, std::string_view line) {
            if (level == engine::log::Level::Error) lines.emplace_back(line);
        });
    }
    ~ErrorLines() { engine::log::removeCapture(id_); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;

    std::vector<std::string> lines;

private:
    int id_ = 0;
};

}  // namespace Zarnel::testing
