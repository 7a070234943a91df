/*
 * Opens a city scene directly and drives it as a player would, one frame at a time. A tap becomes
 * a one-line script for the shared ScriptPlayer, and frames run until that script ends, so a city
 * must be open first. The advertisement waits poll the shared network between frames and give up
 * after a limit in unscaled time. The lookups accept names that do not exist and answer null or
 * false.
 */
#include "support/city_game.h"

#include "engine/script_player.h"
#include "engine/services/ad_network.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "game/core/build_index.h"
#include "game/rewards/ad_unit_controller.h"
#include "game/scenes/game_scenes.h"

namespace depot::testing {

void CityGame::OpenCity(int cityIndex, std::optional<float> fillRate) {
  // The rate is set before the scene loads, so requests made while it starts already use it.
  // Without a value the current setting stays.
  if (fillRate) engine::AdNetwork::Get().settings().fillRate = *fillRate;
  RegisterGameScenes();
  engine().LoadScene(build_index::City(cityIndex));
  Frames(2);
}

void CityGame::OpenCityWithDebugPanel(int cityIndex, std::optional<float> fillRate) {
  if (fillRate) engine::AdNetwork::Get().settings().fillRate = *fillRate;
  RegisterGameScenes({.debugPanel = true});
  engine().LoadScene(build_index::City(cityIndex));
  Frames(2);
}

void CityGame::Tap(const std::string& name) {
  engine::ScriptPlayer& script = engine::ScriptPlayer::Get();
  script.SetRealTime(true);
  // The line is stamped with the current unscaled time, so it is due at once, for example: at
  // 12.500000 tap "BuyButton".
  const std::string line = "at " + std::to_string(engine::Time::unscaledTime()) + " tap \"" + name + "\"\n";
  ASSERT_TRUE(script.Load(line)) << line;
  // At most 30 frames are allowed for the press and release. One more lets the game react before
  // the test looks at the result.
  for (int i = 0; i < 30 && !script.finished(); ++i) Frames(1);
  Frames(1);
  ASSERT_TRUE(script.finished()) << "the tap on " << name << " never ended";
  ASSERT_FALSE(script.failed()) << name << ": " << (script.errors().empty() ? "" : script.errors().front());
}

void CityGame::TapAt(const std::string& name, float fx, float fy) {
  engine::ScriptPlayer& script = engine::ScriptPlayer::Get();
  script.SetRealTime(true);
  // The two fractions follow the name: 0.1 0.5 presses near the left edge, halfway down.
  const std::string line = "at " + std::to_string(engine::Time::unscaledTime()) + " tap \"" + name + "\" " +
                           std::to_string(fx) + " " + std::to_string(fy) + "\n";
  ASSERT_TRUE(script.Load(line)) << line;
  for (int i = 0; i < 30 && !script.finished(); ++i) Frames(1);
  Frames(1);
  ASSERT_TRUE(script.finished()) << "the tap on " << name << " never ended";
  ASSERT_FALSE(script.failed()) << name << ": " << (script.errors().empty() ? "" : script.errors().front());
}

bool CityGame::WaitForRewardedAd(double seconds) {
  const double until = engine::Time::unscaledTime() + seconds;
  while (engine::Time::unscaledTime() < until) {
    AdUnitController* ads = AdUnitController::Instance();
    // Tested before each frame, so an advertisement that is ready already costs no frames. One
    // still on screen has to close first.
    if (ads && ads->IsRewardedReady() && !engine::AdNetwork::Get().IsShowingFullScreenAd()) return true;
    Frames(1);
  }
  return false;
}

void CityGame::WaitForAdToClose(double seconds) {
  const double until = engine::Time::unscaledTime() + seconds;
  while (engine::AdNetwork::Get().IsShowingFullScreenAd() && engine::Time::unscaledTime() < until) Frames(1);
}

engine::GameObject* CityGame::Named(const std::string& name) { return engine::GameObject::FindIncludingInactive(name); }

bool CityGame::Shown(const std::string& name) {
  engine::GameObject* o = Named(name);
  return o && o->activeInHierarchy();
}

bool CityGame::Interactable(const std::string& name) {
  engine::GameObject* o = Named(name);
  // A missing object, or one without a Button, gives false.
  engine::Button* b = o ? o->GetComponent<engine::Button>() : nullptr;
  return b && o->activeInHierarchy() && b->interactable;
}

}  // namespace depot::testing
