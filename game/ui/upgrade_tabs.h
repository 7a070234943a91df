#pragma once
// The upgrade sheet of the main screen: the station, bus and crowd panels,
// one open at a time, under a row of three tabs. The bottom-bar button of the
// open panel closes it again.
#include <array>
#include <cstdint>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"

class TabImageHandler;

class UpgradeTabs : public engine::Component {
 public:
  enum Tab : int32_t { Station = 0, Bus = 1, Crowd = 2 };

  std::array<engine::Ref<engine::GameObject>, 3> panels;  // StationPanel, BusPanel, CrowdPanel
  engine::Ref<engine::GameObject> sheet;                  // the frame shown while a panel is open
  engine::Ref<TabImageHandler> tabs;
  engine::Color activeTabColor = engine::Color::White();
  engine::Color idleTabColor = engine::Color::White();

  int32_t OpenTab() const { return open_; }
  void Open(int32_t tab);
  void Toggle(int32_t tab);
  void Close();

  void Start() override;

 private:
  void Apply();
  int32_t open_ = -1;
};
