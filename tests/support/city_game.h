#pragma once
// A city as the player meets it: the game's own scene registry and scene
// builder, the stand-in advertisement network at the fill rate a test asks
// for (its normal one unless told), and taps that go through the real
// pointer path onto whatever is drawn on top at the widget's centre, so a
// covered button fails its test as it fails a player.
#include <optional>
#include <string>

#include "engine/game_object.h"
#include "support/test_world.h"

namespace depot::testing {

class CityGame : public TestWorld {
 protected:
  // Registers the game's scenes and opens city `cityIndex` directly (no boot
  // screen). `fillRate` overrides the network's normal fill; 0 means no
  // advertisement ever loads.
  void OpenCity(int cityIndex = 0, std::optional<float> fillRate = std::nullopt);
  // The same, with the scenes built as `depot --debug` builds them.
  void OpenCityWithDebugPanel(int cityIndex = 0, std::optional<float> fillRate = std::nullopt);

  // Presses and releases on `name`'s visible centre and runs the frames the
  // press needs. Fails the test when the object cannot be seen.
  void Tap(const std::string& name);
  // The same at the point at fractions fx, fy (from the left and from the
  // top) of the object's rectangle on screen, as a finger off its centre.
  void TapAt(const std::string& name, float fx, float fy);

  // Runs real frames until a rewarded advertisement is ready; false when
  // none loaded within `seconds`.
  bool WaitForRewardedAd(double seconds = 60);
  // Runs frames until no full-screen advertisement is on screen.
  void WaitForAdToClose(double seconds = 60);

  static engine::GameObject* Named(const std::string& name);
  static bool Shown(const std::string& name);
  // Whether the named object's button exists and can be pressed now.
  static bool Interactable(const std::string& name);
};

}  // namespace depot::testing
