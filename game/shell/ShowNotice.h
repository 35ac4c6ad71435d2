#pragma once
// The one way the shell and online widgets put a line on the notification
// banner of the play scene. Without a banner in the scene the line is only
// logged. Tests can watch every notice through noticeSink.
#include <functional>
#include <string>

namespace Zarnel {

void showNotice(const std::string& text, bool isWarning);

// Sees every notice before it goes to the banner (empty: none).
inline std::function<void(const std::string& text, bool isWarning)> noticeSink;

}  // namespace Zarnel
