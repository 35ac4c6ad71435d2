#pragma once
// The platform of the headless game: real time is simulated and advances
// only by the fixed steps the driver takes, so every run with the same seed
// and script behaves the same. Links are recorded, not opened.
#include <string>
#include <vector>

#include "engine/platform/Locale.h"
#include "engine/platform/Platform.h"

namespace engine {

class HeadlessPlatform : public Platform {
public:
    // The data folder is created with its parents.
    explicit HeadlessPlatform(std::string dataFolder);

    double realTime() const override { return now_; }
    std::string dataFolder() const override { return data_; }
    bool openLink(const std::string& url) override;
    void setTextInput(bool active) override { textInput_ = active; }
    void requestQuit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }
    // The process's locale, as on the desktop.
    std::string localeRegion() const override { return environmentRegion(); }

    void advance(double seconds) { now_ += seconds; }
    bool textInputActive() const { return textInput_; }
    const std::vector<std::string>& openedLinks() const { return links_; }
    // A device that buzzes, for tests: every vibration asked for is kept.
    bool vibrates = false;
    std::vector<int> vibrations;
    bool canVibrate() const override { return vibrates; }
    // The system's colour scheme the run pretends (--colour-scheme, the runner's colour-scheme),
    // and the theme the game said it draws.
    bool lightScheme = false;
    bool shownDay = false;
    bool prefersLightScheme() const override { return lightScheme; }
    void showTheme(bool day) override { shownDay = day; }
    void vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }

    static constexpr double kStep = 1.0 / 60.0;

private:
    std::string data_;
    double now_ = 0;
    bool textInput_ = false;
    bool quit_ = false;
    std::vector<std::string> links_;
};

}  // namespace engine
