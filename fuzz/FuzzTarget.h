#pragma once
// Every fuzzer defines LLVMFuzzerTestOneInput (and may define
// LLVMFuzzerInitialize). Built with clang's libFuzzer they search for inputs
// that crash or trip a sanitizer; built with ReplayMain.cpp they run the
// inputs of their corpus once, which the ordinary test run does every time.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fuzz {

inline std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Log lines would flood the fuzzer's output; errors are expected here.
void quietLog();

// A data folder of the fuzzer's own under the temporary folder, made on the
// first call and removed when the process ends. `scratchFolder(true)` empties
// it first, so that every input starts from nothing.
const std::filesystem::path& scratchFolder(bool empty);

}  // namespace fuzz
