#pragma once
// zarnel-gems --verify FILE|-: one game log replayed on the rules alone (no
// scene, no engine), answered by one JSON line; exit status 0 for a valid
// game, 1 for a refused one.
#include <iosfwd>
#include <string>

namespace app {

int runVerify(const std::string& file, std::istream& standardInput, std::ostream& out);

}  // namespace app
