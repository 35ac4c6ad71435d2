#include "game/shell/ShowNotice.h"

#include "engine/util/Log.h"

#if __has_include("game/menus/NotifyControl.h")
#include "game/menus/NotifyControl.h"
#define ZG_HAS_NOTIFY_CONTROL 1
#endif

namespace Zarnel {

void showNotice(const std::string& text, bool isWarning) {
    if (noticeSink) noticeSink(text, isWarning);
#ifdef ZG_HAS_NOTIFY_CONTROL
    if (auto& banner = NotifyControl::instance) {
        banner->show(text, isWarning);
        return;
    }
#endif
    engine::log::info(std::string(isWarning ? "Warning: " : "Notice: ") + text);
}

}  // namespace Zarnel
