#include "game/shell/ShowNotice.h"

#include "engine/util/Log.h"
#include "game/menus/NotifyControl.h"

namespace Zarnel {

void showNotice(const std::string& text, bool isWarning) {
    if (noticeSink) noticeSink(text, isWarning);
    engine::log::info(std::string(isWarning ? "Warning: " : "Notice: ") + text);
    if (NotifyControl* banner = NotifyControl::instance) banner->show(text, isWarning);
}

}  // namespace Zarnel
