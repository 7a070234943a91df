// Services take their share of the frame through the hooks they have, in
// the order they were created, including those created during the frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/subsystem.h"
#include "support/test_world.h"

namespace {

std::string* journal = nullptr;  // set by each test; the services write here

struct Clock final : engine::Subsystem {
  void OnFrameBegin() override { *journal += "C1"; }
  void OnLateUpdate(float) override { *journal += "C7"; }
};
// Gains its only hook through a base of its own, not from Subsystem.
struct Steps : engine::Subsystem {
  void OnFixedStep(float) override { *journal += "S3"; }
};
struct LateSteps final : Steps {};
struct Spawned final : engine::Subsystem {
  void OnTweens(float, float) override { *journal += "N6"; }
  void OnObjectDestroyed(engine::GameObject&) override { *journal += "N9"; }
  void OnObjectDeactivated(engine::GameObject&) override { *journal += "Nd"; }
};
// Creates another service from inside its hook; that one runs in the same pass.
struct Spawner final : engine::Subsystem {
  void OnTweens(float, float) override {
    *journal += "P6";
    engine::Engine::Get().Service<Spawned>();
  }
};

class ServiceHooksTest : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    journal = &log;
  }
  void TearDown() override {
    TestWorld::TearDown();
    journal = nullptr;
  }
  std::string log;
};

TEST_F(ServiceHooksTest, EachServiceRunsTheHooksItHasInCreationOrder) {
  engine().Service<Clock>();
  engine().Service<LateSteps>();
  engine().Service<Spawner>();
  engine().Frame(engine().fixedDeltaTime());
  EXPECT_EQ(log, "C1S3P6N6C7");
  log.clear();
  engine::GameObject* o = engine::GameObject::Create("o");
  o->SetActive(false);
  engine::Destroy(o);
  engine().Frame(engine().fixedDeltaTime());
  EXPECT_EQ(log, "NdC1S3P6N6C7N9");
}

}  // namespace
