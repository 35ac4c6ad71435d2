// Entry point: parses the command line and runs either the window or the
// headless scenario runner.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/Bot.h"
#include "app/DesktopApp.h"
#include "app/Options.h"
#include "app/ScenarioRunner.h"
#include "app/Verify.h"
#include "game/menus/MenuControl.h"
#include "game/menus/NotifyControl.h"

// Picks one mode per run, and the first match wins: help, version, a command-line error, bot
// games, log verification, the window, then a script. The chosen mode's result becomes the exit
// status.
int main(int argc, char** argv) {
    // The links are settings of this build.
    Zarnel::NotifyControl::STORE_URL = ZG_STORE_URL;
    Zarnel::MenuControl::FANPAGE_URL = ZG_FANPAGE_URL;
    app::Options opt;
    std::string err = app::parseOptions(argc, argv, opt);
    // Tested before err, so a request for help is answered with status 0 even when parsing also
    // reported an error.
    if (opt.help) {
        std::cout << app::help();
        return 0;
    }
    if (opt.version) {
        std::cout << app::version();
        return 0;
    }
    if (!err.empty()) {
        std::cerr << "zarnel-gems: " << err << "\n" << app::usage();
        return 2;
    }
    if (opt.botGames > 0) return app::runBot(opt, std::cout);
    if (!opt.verify.empty()) return app::runVerify(opt.verify, std::cin, std::cout);
    // Bot and verify runs have already returned, so neither depends on this lookup.
    opt.assetsDir = app::findAssets(opt.assetsDir, argv[0]);
    if (!opt.headless) return app::runDesktop(opt);

    app::ScenarioRunner runner(opt, std::cout);
    if (opt.script == "-") return runner.run(std::cin);
    std::ifstream in(opt.script);
    // Reported on stdout, the stream the runner was given, with status 1 rather than the 2 of a
    // bad command line.
    if (!in) {
        std::cout << "{\"error\": \"cannot read script " << opt.script << "\"}\n";
        return 1;
    }
    return runner.run(in);
}
