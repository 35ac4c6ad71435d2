#pragma once
// Whether the window is drawn by the software compositor or by an
// accelerated SDL renderer. Software wins when asked for, when the machine
// has no GPU device, or when the OpenGL an accelerated renderer got is a CPU
// rasteriser (llvmpipe under Xvfb burns many threads for nothing).
#include <string>

namespace engine::sdl::render {

// Why the window should be drawn in software before any GPU is tried
// (the environment asks for it, no GPU device node); empty when one may be.
std::string softwareReasonBeforeTrying();

// True for the GL_RENDERER names of CPU rasterisers ("llvmpipe (LLVM 15.0.6, 256 bits)").
bool isSoftwareRasteriser(const std::string& glRenderer);

// The GL_RENDERER string of the current OpenGL context, or empty.
std::string currentGlRenderer();

}  // namespace engine::sdl::render
