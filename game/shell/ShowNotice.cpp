/*
 * Passes a notice to the sink, the log and the banner, in that order, skipping an empty sink or
 * banner.
 */
#include "game/shell/ShowNotice.h"

#include "engine/util/Log.h"

namespace Zarnel {

void showNotice(const std::string& text, bool isWarning) {
    if (noticeSink) noticeSink(text, isWarning);
    engine::log::info(std::string(isWarning ? "Warning: " : "Notice: ") + text);
    if (noticeBanner) noticeBanner(text, isWarning);
}

}  // namespace Zarnel
