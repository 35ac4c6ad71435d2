/*
 * Connects the game to a Unix desktop: its data folder, elapsed real time, the light or dark wish,
 * and links handed to a separate process. The wish is worked out by free functions from the
 * environment and the GTK settings text, at construction and again on rereadScheme(), unless it
 * has been fixed. Failing to create the folder or start the opener is logged, and the game goes
 * on.
 */
#include "backends/sdl/SdlPlatform.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>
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
    // Without a home the folder goes under the current directory.
    fs::path base = home && *home ? fs::path(home) : fs::current_path();
    return (base / ".local" / "share" / "zarnel-gems").string();
}

namespace {

std::string lowered(std::string s) {
    // Only ASCII letters change, so the result does not depend on the locale.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// The value of `key = value` in an ini text, trimmed; "" when absent.
std::string iniValue(const std::string& text, const std::string& key) {
    // The first matching key wins, whatever section it is in. A last line without a newline ends
    // at the text's size, which puts `at` past it and ends the loop.
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        auto trim = [](const std::string& s) {
            const size_t b = s.find_first_not_of(" \t\r");
            const size_t e = s.find_last_not_of(" \t\r");
            return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
        };
        // The split is at the first '=', so a value may itself contain one.
        if (trim(line.substr(0, eq)) == key) return trim(line.substr(eq + 1));
    }
    return "";
}

std::string gtkSettingsText() {
    namespace fs = std::filesystem;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    fs::path base = xdg && *xdg && fs::path(xdg).is_absolute() ? fs::path(xdg)
                    : home && *home                            ? fs::path(home) / ".config"
                                                               : fs::path();
    // With neither variable usable, the empty text counts as no wish stated.
    if (base.empty()) return "";
    std::FILE* f = std::fopen((base / "gtk-3.0" / "settings.ini").c_str(), "rb");
    if (!f) return "";
    std::string text(8192, '\0');
    // Cuts the buffer to the bytes read; settings beyond the first 8192 are not seen.
    text.resize(std::fread(text.data(), 1, text.size(), f));
    std::fclose(f);
    return text;
}

}  // namespace

bool desktopPrefersLight(const char* gtkTheme, const std::string& gtkSettings) {
    if (gtkTheme && *gtkTheme) return lowered(gtkTheme).find("dark") == std::string::npos;
    const std::string preferDark =
        lowered(iniValue(gtkSettings, "gtk-application-prefer-dark-theme"));
    if (preferDark == "1" || preferDark == "true") return false;
    // A theme name outweighs a prefer-dark of 0: "Adwaita-dark" is dark even then. The 0 counts
    // only when no name is given.
    const std::string name = lowered(iniValue(gtkSettings, "gtk-theme-name"));
    if (!name.empty()) return name.find("dark") == std::string::npos;
    if (preferDark == "0" || preferDark == "false") return true;
    return false;
}

bool isOpenableLink(const std::string& url) {
    auto startsWith = [&](const char* prefix) { return url.rfind(prefix, 0) == 0; };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    size_t schemeEnd = url.find("://") + 3;
    if (url.size() <= schemeEnd) return false;
    // Unsigned, so that UTF-8 bytes from 0x80 up cannot turn negative and pass for control
    // characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

SdlPlatform::SdlPlatform(const std::string& dataFolder, SdlWindow* window)
    : data_(dataFolder.empty() ? defaultDataFolder() : dataFolder),
      window_(window),
      light_(desktopPrefersLight(std::getenv("GTK_THEME"), gtkSettingsText())) {
    std::error_code ec;
    // A folder that already exists is no error.
    std::filesystem::create_directories(data_, ec);
    if (ec) log::error("cannot create the data folder " + data_ + ": " + ec.message());
}

bool SdlPlatform::rereadScheme() {
    if (fixedScheme_) return false;
    const bool light = desktopPrefersLight(std::getenv("GTK_THEME"), gtkSettingsText());
    // The exchange stores the new wish and yields the old one, so this is true only when they
    // differ.
    return std::exchange(light_, light) != light;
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
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // The result is an error number, not errno. Zero says that the opener started, not that it
    // managed to show the link.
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
