#include "app/Verify.h"

#include <fstream>
#include <istream>
#include <ostream>

#include "game/rules/GameLog.h"

namespace app {

namespace {
// At most one byte more than the reader accepts, so a larger input is refused without
// reading it all.
std::string readBounded(std::istream& in) {
    std::string text(Zarnel::GAME_LOG_MAX_BYTES + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}
}  // namespace

int runVerify(const std::string& file, std::istream& standardInput, std::ostream& out) {
    Zarnel::Verification v;
    if (file == "-") {
        v = Zarnel::verifyGameLog(readBounded(standardInput));
    } else {
        std::ifstream in(file, std::ios::binary);
        if (in)
            v = Zarnel::verifyGameLog(readBounded(in));
        else
            v.error = "cannot read " + file;
    }
    out << Zarnel::verificationJson(v) << "\n";
    return v.valid ? 0 : 1;
}

}  // namespace app
