#pragma once
// The answer of a yes/no question: true for Yes, false for No and OK. The
// dialog takes one, and so do the widgets below it that ask through it.
#include <functional>

namespace Zarnel {

using CallbackBooleanParam = std::function<void(bool result)>;

}  // namespace Zarnel
