// The include order of the source tree, as ARCHITECTURE.md states it: the
// engine knows nothing of the game or the app, the game nothing of the app,
// and inside game/ a subsystem includes only subsystems on lower levels.
// Every breach is printed as file:line -> target.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lowest first; a subsystem may include those before it. Keep in step with
// ARCHITECTURE.md.
const std::vector<std::string> kOrder = {
    "core",          // the models, the wallet, number and time formats
    "timers",        // the keyed timer service
    "persistence",   // the save file, its formats, the preference-backed data
    "feedback",      // interface sounds and haptics, played by any subsystem
    "services",      // analytics, notifications, crash reports
    "rewards",       // advertisements, boosts, daily rewards, the gift bus
    "simulation",    // the station loop: passengers, buses, streets
    "progression",   // upgrades, player levels, quests, the guided tutorial
    "presentation",  // behaviours that only animate or show the world
    "ui",            // the main screen, its dialogs and widgets
    "minigames",     // the three arcade games
    "boot",          // the boot scene's flow
    "scenes",        // the builders of every scene
};

int LevelOf(const std::string& subsystem) {
  const auto it = std::find(kOrder.begin(), kOrder.end(), subsystem);
  return it == kOrder.end() ? -1 : static_cast<int>(it - kOrder.begin());
}

struct Include {
  std::string file;  // relative to the source root
  int line;
  std::string target;
};

// "engine", "app", "game/<subsystem>", or nothing for a path of another kind
// (a private header beside its source, a test support header).
std::optional<std::string> ModuleOf(const std::string& path) {
  const auto slash = path.find('/');
  if (slash == std::string::npos) return std::nullopt;
  const std::string top = path.substr(0, slash);
  if (top == "engine" || top == "app") return top;
  if (top != "game") return std::nullopt;
  const auto next = path.find('/', slash + 1);
  if (next == std::string::npos) return std::nullopt;
  return path.substr(0, next);
}

std::vector<Include> ReadIncludes(const fs::path& root) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Include> out;
  for (const char* tree : {"engine", "game", "app"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / tree)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      std::ifstream in(entry.path());
      std::string text;
      for (int line = 1; std::getline(in, text); ++line) {
        std::smatch m;
        if (std::regex_search(text, m, kInclude))
          out.push_back({fs::relative(entry.path(), root).generic_string(), line, m[1].str()});
      }
    }
  }
  std::sort(out.begin(), out.end(),
            [](const Include& a, const Include& b) { return std::tie(a.file, a.line) < std::tie(b.file, b.line); });
  return out;
}

std::string Subsystem(const std::string& module) { return module.substr(module.find('/') + 1); }

// Whether `from` may include `to` (both modules); fills `why` when not.
bool Allowed(const std::string& from, const std::string& to, std::string& why) {
  if (from == to || from == "app") return true;
  if (from == "engine") {
    why = "the engine includes nothing of the game or the app";
    return false;
  }
  if (to == "engine") return true;
  if (to == "app") {
    why = "the game includes nothing of the app";
    return false;
  }
  const int a = LevelOf(Subsystem(from)), b = LevelOf(Subsystem(to));
  if (a < 0 || b < 0) {
    why = "a subsystem missing from the layer table";
    return false;
  }
  if (b < a) return true;
  why = "a subsystem on a higher level";
  return false;
}

class LayerOrder : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { includes_ = new std::vector<Include>(ReadIncludes(DEPOT_SOURCE_DIR)); }
  static void TearDownTestSuite() {
    delete includes_;
    includes_ = nullptr;
  }
  static std::vector<Include>* includes_;
};
std::vector<Include>* LayerOrder::includes_ = nullptr;

TEST_F(LayerOrder, EveryIncludeGoesDownTheOrder) {
  ASSERT_GT(includes_->size(), 100u) << "the source tree was not found at " << DEPOT_SOURCE_DIR;
  std::string breaches;
  for (const Include& inc : *includes_) {
    const auto from = ModuleOf(inc.file), to = ModuleOf(inc.target);
    if (!from || !to) continue;
    std::string why;
    if (Allowed(*from, *to, why)) continue;
    breaches += "  " + inc.file + ":" + std::to_string(inc.line) + " -> " + inc.target + "  (" + why + ")\n";
  }
  EXPECT_TRUE(breaches.empty()) << "includes against the layer order (see ARCHITECTURE.md):\n" << breaches;
}

TEST_F(LayerOrder, NoCycleBetweenSubsystems) {
  // The graph of every include between subsystems: a cycle here means the
  // order itself let two subsystems reach each other.
  std::map<std::string, std::set<std::string>> edges;
  for (const Include& inc : *includes_) {
    const auto from = ModuleOf(inc.file), to = ModuleOf(inc.target);
    if (!from || !to || *from == *to) continue;
    edges[*from].insert(*to);
  }
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::string cycle;
  std::function<void(const std::string&)> visit = [&](const std::string& node) {
    state[node] = 1;
    path.push_back(node);
    for (const std::string& next : edges[node]) {
      if (!cycle.empty()) break;
      if (state[next] == 1) {
        for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it) cycle += *it + " -> ";
        cycle += next;
      } else if (state[next] == 0) {
        visit(next);
      }
    }
    path.pop_back();
    state[node] = 2;
  };
  for (const auto& [node, _] : edges)
    if (cycle.empty() && state[node] == 0) visit(node);
  EXPECT_TRUE(cycle.empty()) << "a cycle between subsystems: " << cycle;
}

// The rules themselves, on made-up paths, so a loosened rule shows here.
TEST(LayerRules, DecideByModule) {
  struct Case {
    const char *from, *to;
    bool allowed;
  } cases[] = {
      {"game/ui", "game/core", true},
      {"game/core", "game/ui", false},
      {"game/rewards", "game/simulation", false},
      {"game/simulation", "game/rewards", true},
      {"game/ui", "engine", true},
      {"engine", "game/core", false},
      {"engine", "app", false},
      {"game/scenes", "app", false},
      {"app", "game/scenes", true},
      {"game/core", "game/core", true},
      {"game/widgets", "game/core", false},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(Allowed(c.from, c.to, why), c.allowed) << c.from << " -> " << c.to;
  }
  EXPECT_EQ(ModuleOf("game/ui/game_ui.h"), "game/ui");
  EXPECT_EQ(ModuleOf("engine/event.h"), "engine");
  EXPECT_EQ(ModuleOf("render_internal.h"), std::nullopt);
}

}  // namespace
