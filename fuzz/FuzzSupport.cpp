#include "fuzz/FuzzTarget.h"

#include "engine/util/Log.h"

namespace fuzz {

void quietLog() {
    engine::log::setStderr(false);
}

}  // namespace fuzz
