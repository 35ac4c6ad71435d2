/*
 * Gathers evidence for or against GPU drawing in two stages. Before any context exists,
 * environment variables and device nodes are checked, and the first objection comes back as text.
 * Once a context is current, its renderer string can be read and matched against the names of CPU
 * rasterisers.
 */
#include "backends/sdl/render/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>

namespace engine::sdl::render {

namespace {

bool envIs(const char* name, std::initializer_list<const char*> values) {
    const char* v = std::getenv(name);
    if (!v) return false;
    for (const char* want : values)
        if (SDL_strcasecmp(v, want) == 0) return true;
    return false;
}

// A DRM device or the NVIDIA driver's: without either, any OpenGL is a CPU one.
bool gpuDevicePresent() {
#ifdef __linux__
    std::error_code ec;
    // When the directory can't be opened, ec is set and the iterator equals the end, so the loop
    // is skipped instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidiactl", ec);
#else
    return true;
#endif
}

}  // namespace

std::string softwareReasonBeforeTrying() {
    if (envIs("SDL_FRAMEBUFFER_ACCELERATION", {"0", "false"}) ||
        envIs("SDL_RENDER_DRIVER", {"software"}) || envIs("LIBGL_ALWAYS_SOFTWARE", {"1", "true"}))
        return "asked for by the environment";
    if (!gpuDevicePresent()) return "no GPU device";
    return "";
}

bool isSoftwareRasteriser(const std::string& glRenderer) {
    std::string name = glRenderer;
    // Lower case lets "Software Rasterizer" match the list below. The unsigned char parameter
    // matters because tolower is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

std::string currentGlRenderer() {
    using GetString = const unsigned char* (*)(unsigned);
    // Looked up at run time, so nothing here links against OpenGL.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return "";
    const unsigned char* s = getString(0x1F01);  // GL_RENDERER
    return s ? std::string(reinterpret_cast<const char*>(s)) : "";
}

}  // namespace engine::sdl::render
