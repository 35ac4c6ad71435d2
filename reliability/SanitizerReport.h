#pragma once
// The lines of a sanitizer report (AddressSanitizer, LeakSanitizer, UBSan) in
// what a sanitizer build of the game printed on its standard error: any one
// of them means the run failed, whatever its exit status.
#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace reliability {

inline std::vector<std::string> sanitizerLines(const std::string& err) {
    static const std::array<const char*, 4> marks = {
        "ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: "};
    std::vector<std::string> found;
    std::istringstream in(err);
    std::string line;
    while (std::getline(in, line))
        for (const char* m : marks)
            if (line.find(m) != std::string::npos) {
                found.push_back(line);
                break;
            }
    return found;
}

}  // namespace reliability
