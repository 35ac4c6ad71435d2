#pragma once
// The one way the shell and online widgets put a line on the notification
// banner of the play scene. Every notice is also logged as an information
// line ("Notice: ..." or "Warning: ..."). Tests can watch them through noticeSink.
#include <functional>
#include <string>

namespace Zarnel {

void showNotice(const std::string& text, bool isWarning);

// Sees every notice before it goes to the banner (empty: none).
inline std::function<void(const std::string& text, bool isWarning)> noticeSink;

// The banner that shows the notices: set by the notification banner of the
// scene while it is registered, empty otherwise.
inline std::function<void(const std::string& text, bool isWarning)> noticeBanner;

}  // namespace Zarnel
