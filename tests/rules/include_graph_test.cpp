// The folders of game/ include each other along the layers below only (so
// without cycles), and the rules model includes nothing but itself and the
// standard library.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Graph = std::map<std::string, std::set<std::string>>;

// The layers of game/, lowest first. A folder includes folders of lower
// layers only; folders of one layer do not include each other. Whoever adds a
// folder places it here.
using Layers = std::vector<std::vector<std::string>>;
const Layers kLayers = {
    {"rules"},                                // the rules model, standard library only
    {"shell"},                                // single-instance slots, hooks, small widgets
    {"localisation", "audio", "board_view"},  // texts, sounds, the board's views
    {"persistence"},                          // the stored game, the slots, the profile
    {"online"},                               // leaderboard, sharing, analytics, formatting
    {"menus"},                                // the menu layer, dialog and banner
    {"core"},                                 // the play scene
};

// Folder -> folders its files include ("game/X/..." includes only).
Graph folderGraph(const fs::path& game, std::vector<std::string>& rulesLeaks) {
    Graph graph;
    const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    for (const auto& entry : fs::recursive_directory_iterator(game)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string from = fs::relative(entry.path(), game).begin()->string();
        graph[from];
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[2];
            if (from == "rules" && m[1] == "\"" && !target.starts_with("game/rules/"))
                rulesLeaks.push_back(entry.path().filename().string() + " includes " + target);
            if (!target.starts_with("game/")) continue;
            const std::string to = target.substr(5, target.find('/', 5) - 5);
            if (to != from) graph[from].insert(to);
        }
    }
    return graph;
}

// One cycle as "a -> b -> a", or "" when there is none.
std::string findCycle(const Graph& graph) {
    std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
    std::vector<std::string> path;
    std::string cycle;
    std::function<bool(const std::string&)> visit = [&](const std::string& node) {
        state[node] = 1;
        path.push_back(node);
        for (const std::string& next : graph.at(node)) {
            if (!graph.count(next)) continue;
            if (state[next] == 1) {
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                    cycle += *it + " -> ";
                cycle += next;
                return true;
            }
            if (state[next] == 0 && visit(next)) return true;
        }
        path.pop_back();
        state[node] = 2;
        return false;
    };
    for (const auto& [node, edges] : graph)
        if (state[node] == 0 && visit(node)) return cycle;
    return "";
}

TEST(IncludeGraph, TheCycleFinderFindsACycle) {
    const Graph loop = {{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}, {"d", {"a"}}};
    EXPECT_EQ(findCycle(loop), "a -> b -> c -> a");
    const Graph chain = {{"a", {"b"}}, {"b", {"c"}}, {"c", {}}};
    EXPECT_EQ(findCycle(chain), "");
}

// Every edge that does not point to a lower layer, as "from -> to", and every
// folder without a layer.
std::vector<std::string> layerViolations(const Graph& graph, const Layers& layers) {
    std::map<std::string, size_t> layerOf;
    for (size_t i = 0; i < layers.size(); ++i)
        for (const std::string& folder : layers[i]) layerOf[folder] = i;
    std::vector<std::string> out;
    for (const auto& [from, edges] : graph) {
        if (!layerOf.count(from)) {
            out.push_back(from + " has no layer");
            continue;
        }
        for (const std::string& to : edges)
            if (layerOf.count(to) && layerOf.at(to) >= layerOf.at(from))
                out.push_back(std::string(from).append(" -> ").append(to));
    }
    return out;
}

TEST(IncludeGraph, TheLayerCheckFindsUpwardAndSidewaysIncludes) {
    const Layers layers = {{"low"}, {"left", "right"}, {"top"}};
    const Graph graph = {{"low", {"top"}},
                         {"left", {"low", "right"}},
                         {"right", {"low"}},
                         {"top", {"left", "low"}},
                         {"stray", {"low"}}};
    EXPECT_EQ(layerViolations(graph, layers),
              (std::vector<std::string>{"left -> right", "low -> top", "stray has no layer"}));
}

TEST(IncludeGraph, GameFoldersFormNoCycleAndTheRulesStandAlone) {
    std::vector<std::string> leaks;
    const Graph graph = folderGraph(fs::path(ZG_SOURCE_DIR) / "game", leaks);
    ASSERT_TRUE(graph.count("rules")) << "game/rules not found under " << ZG_SOURCE_DIR;
    EXPECT_EQ(findCycle(graph), "") << "the folders of game/ include each other in a cycle";
    EXPECT_TRUE(graph.at("rules").empty());
    EXPECT_TRUE(leaks.empty()) << leaks.front();
}

TEST(IncludeGraph, GameFoldersIncludeLowerLayersOnly) {
    std::vector<std::string> leaks;
    const Graph graph = folderGraph(fs::path(ZG_SOURCE_DIR) / "game", leaks);
    const std::vector<std::string> bad = layerViolations(graph, kLayers);
    EXPECT_TRUE(bad.empty()) << "an include against the layers of game/: " << bad.front();
}

}  // namespace
