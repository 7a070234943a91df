// Every component class the game declares is built by at least one of the
// game's scenes, so no feature exists only as a tested component that a
// player never meets.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/prefs.h"
#include "game/core/build_index.h"
#include "game/minigames/exchange_drawer_money.h"
#include "game/minigames/exchange_manager.h"
#include "game/minigames/exchange_money_parent.h"
#include "game/scenes/game_scenes.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;

std::string SourceRoot() {
  const char* root = std::getenv("DEPOT_SOURCE_DIR");
  return root && *root ? root : fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path().string();
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string Unqualified(const std::string& name) {
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

struct Declared {
  std::set<std::string> bases;  // unqualified, template arguments dropped
  bool abstract = false;        // a template or a class with pure virtual members
};

// Class declarations with a base list in the headers under `dir`.
void ScanHeaders(const fs::path& dir, std::map<std::string, Declared>& out) {
  static const std::regex decl(R"((template\s*<[^>]*>\s*)?\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*:([^{;]*)\{)");
  static const std::regex base(R"(^\s*(?:(?:public|protected|private)\s+)?(?:virtual\s+)?([\w:]+))");
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.path().extension() != ".h") continue;
    const std::string text = ReadFile(entry.path());
    for (auto m = std::sregex_iterator(text.begin(), text.end(), decl); m != std::sregex_iterator(); ++m) {
      Declared d;
      std::stringstream list((*m)[3].str());
      for (std::string part; std::getline(list, part, ',');) {
        std::smatch b;
        if (std::regex_search(part, b, base)) d.bases.insert(Unqualified(b[1].str()));
      }
      // The body up to the matching brace decides whether it is abstract.
      const size_t open = static_cast<size_t>(m->position(0) + m->length(0)) - 1;
      int depth = 0;
      size_t close = open;
      for (; close < text.size(); ++close) {
        if (text[close] == '{') ++depth;
        if (text[close] == '}' && --depth == 0) break;
      }
      static const std::regex pure(R"(\)\s*(const\s*)?=\s*0\s*;)");
      const std::string body = text.substr(open, close - open);
      d.abstract = (*m)[1].matched || std::regex_search(body, pure);
      out[(*m)[2].str()] = d;
    }
  }
}

// The concrete component classes declared under game/: those deriving, at any
// depth, from the engine's Component (directly or through an engine component).
std::set<std::string> GameComponentClasses() {
  std::map<std::string, Declared> engineDecls, gameDecls;
  ScanHeaders(fs::path(SourceRoot()) / "engine" / "include", engineDecls);
  ScanHeaders(fs::path(SourceRoot()) / "game", gameDecls);
  std::map<std::string, Declared> all = engineDecls;
  for (const auto& [name, d] : gameDecls) all[name] = d;
  std::map<std::string, bool> memo;
  std::function<bool(const std::string&, int)> isComponent = [&](const std::string& name, int depth) {
    if (name == "Component") return true;
    if (depth > 20) return false;
    if (auto m = memo.find(name); m != memo.end()) return m->second;
    auto it = all.find(name);
    bool result = false;
    if (it != all.end())
      for (const std::string& b : it->second.bases)
        if (isComponent(b, depth + 1)) result = true;
    return memo[name] = result;
  };
  std::set<std::string> out;
  for (const auto& [name, d] : gameDecls)
    if (!d.abstract && isComponent(name, 0)) out.insert(name);
  return out;
}

std::string Demangled(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : type.name();
}

class SceneCoverageTest : public depot::testing::TestWorld {
 protected:
  // Every component on every object, active or not, of what is loaded now.
  void Collect() {
    engine().ForEachObject([&](engine::GameObject& o) {
      for (const auto& c : o.components()) built_.insert(Unqualified(Demangled(typeid(*c))));
    });
  }
  // Runs until the exchange desk reaches `status`; false after `limit` seconds.
  bool WaitFor(GameStatus status, double limit = 15) {
    for (double t = 0; t < limit && ExchangeManager::gameStatus != status; t += 0.05) Seconds(0.05);
    return ExchangeManager::gameStatus == status;
  }

  // The pay-back pile only becomes one once the player has paid the amount
  // out: one exchange, played as the exchange desk's own tests play it.
  void PlayOneExchange() {
    ASSERT_TRUE(WaitFor(GameStatus::NotesOnTable));
    Seconds(0.8);
    engine::GameObject* pile = engine::GameObject::Find("MoneyParent");
    ASSERT_NE(pile, nullptr);
    pile->GetComponent<ExchangeMoneyParent>()->DropIntoMachine();
    ASSERT_TRUE(WaitFor(GameStatus::PayFromDrawer));
    Seconds(1.5);
    const int faces[] = {1, 5, 10, 50, 100};
    int left = ExchangeManager::neededTotalAmount;
    for (int slot = 4; slot >= 0; --slot)
      while (left >= faces[slot]) {
        ExchangeDrawerMoney* drawer = nullptr;
        for (const auto& s : ExchangeDrawerMoney::All())
          if (s->index == slot) drawer = s.Get();
        ASSERT_TRUE(drawer && drawer->Press()) << "slot " << slot;
        drawer->DropIntoMachine();
        Seconds(0.8);
        left -= faces[slot];
      }
    ASSERT_EQ(ExchangeManager::gameStatus, GameStatus::PayBackOntoTable);
  }

  std::set<std::string> built_;
};

TEST_F(SceneCoverageTest, EveryGameComponentIsBuiltBySomeScene) {
  const std::set<std::string> declared = GameComponentClasses();
  // The scan must see the game; a broken pattern would pass vacuously.
  ASSERT_GT(declared.size(), 100u);
  for (const char* known : {"GameHandler", "AdUnitController", "WalkerController"})
    ASSERT_TRUE(declared.count(known)) << known;

  // With the debug panel, which only a game started with --debug holds.
  RegisterGameScenes({.debugPanel = true});
  std::vector<int> scenes = {build_index::kBoot};
  for (int city = 0; city < 9; ++city) scenes.push_back(build_index::City(city));
  scenes.insert(scenes.end(), {build_index::kBurger, build_index::kTicket, build_index::kExchange});
  ASSERT_EQ(static_cast<int>(scenes.size()), engine().SceneCount());
  for (int index : scenes) {
    // A returning player's desk, which runs without the first visit's guiding hand.
    if (index == build_index::kExchange) engine::PlayerPrefs::SetInt("ExchangeTutorial", 1);
    engine().LoadScene(index);
    // Long enough for the objects a scene adds after its start (the first
    // bus, spawned passengers and traffic) and short of the boot's hand-off.
    for (int second = 0; second < 4; ++second) {
      Seconds(1);
      Collect();
    }
    if (index == build_index::kExchange) {
      PlayOneExchange();
      Collect();
    }
  }

  std::string missing;
  for (const std::string& name : declared)
    if (!built_.count(name)) missing += " " + name;
  EXPECT_TRUE(missing.empty()) << "component classes no scene builds:" << missing;
}

}  // namespace
