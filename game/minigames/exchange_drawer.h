#pragma once
// The cash drawer: slides between its closed and open positions. What lies
// in it (`contents`) is shown only while it is out of the counter.
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

class ExchangeDrawer : public engine::Component {
 public:
  static inline bool isOpen = false;
  engine::Vec3 openPos;
  engine::Vec3 closePos;
  std::vector<engine::Ref<engine::GameObject>> contents;

  void Awake() override;
  void Start() override;
  void Open();
  void Close();

 private:
  void ShowContents(bool show);
};
