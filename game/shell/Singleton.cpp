/*
 * Reduces a mangled type name to its bare class name, keeping the mangled text if demangling
 * fails.
 */
#include "game/shell/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Zarnel {

std::string simpleTypeName(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    // Template arguments go first because they may contain "::" themselves: a::Box<b::C> becomes
    // a::Box, then Box.
    if (auto lt = full.find('<'); lt != std::string::npos) full = full.substr(0, lt);
    if (auto colon = full.rfind("::"); colon != std::string::npos) full = full.substr(colon + 2);
    return full;
}

}  // namespace Zarnel
