/*
 * Provides a clock, a data folder and a way to open links on a Unix-like desktop. The constructor
 * settles the folder once and tries to create it; a failure is logged and the object stays usable.
 * Links have to pass a check of scheme and characters before a separate process is started for
 * them.
 */
#include "backends/sdl/SdlPlatform.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "backends/sdl/SdlWindow.h"
#include "engine/util/Log.h"

extern char** environ;

namespace engine::sdl {

std::string defaultDataFolder() {
    namespace fs = std::filesystem;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "zarnel-gems").string();
    const char* home = std::getenv("HOME");
    // Without a HOME value the current folder becomes the base.
    fs::path base = home && *home ? fs::path(home) : fs::current_path();
    return (base / ".local" / "share" / "zarnel-gems").string();
}

bool isOpenableLink(const std::string& url) {
    auto startsWith = [&](const char* prefix) { return url.rfind(prefix, 0) == 0; };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    size_t schemeEnd = url.find("://") + 3;
    if (url.size() <= schemeEnd) return false;
    // The unsigned type matters: as negative chars, the bytes of non-ASCII UTF-8 would compare
    // below 0x20 and be refused.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

SdlPlatform::SdlPlatform(const std::string& dataFolder, SdlWindow* window)
    : data_(dataFolder.empty() ? defaultDataFolder() : dataFolder), window_(window) {
    std::error_code ec;
    std::filesystem::create_directories(data_, ec);
    if (ec) log::error("cannot create the data folder " + data_ + ": " + ec.message());
}

double SdlPlatform::realTime() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

bool SdlPlatform::openLink(const std::string& url) {
    if (!isOpenableLink(url)) {
        log::error("refused to open a link that is not http or https: " + url);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener's chatter must not mix with our output.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string program = "xdg-open";
    // The argument list has to end in a null pointer.
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // A zero result means that the process was started, not that the link opened; its exit status
    // is discarded below.
    int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        log::error("cannot start xdg-open for " + url);
        return false;
    }
    // Reap it in the background so it leaves no zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    log::info("opened link " + url);
    return true;
}

void SdlPlatform::setTextInput(bool active) {
    if (window_) window_->setTextInput(active);
}

}  // namespace engine::sdl
