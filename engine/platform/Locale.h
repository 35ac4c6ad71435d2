#pragma once
// Reading a country out of a locale name, the way systems and browsers write
// them: "vi_VN.UTF-8", "en-US", "zh_Hant_TW", "sr_RS@latin".
#include <string>

namespace engine {

// The region part as two upper-case letters; "" for a locale without one ("C", "POSIX",
// "fr") or with a numeric region ("es-419").
std::string regionOfLocale(const std::string& locale);
// The region of the process's locale from LC_ALL, LC_MESSAGES or LANG, the first one set.
std::string environmentRegion();

}  // namespace engine
