// The lifecycle contract of engine/component.h, proven by a component that
// records every call it receives.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "support/test_world.h"

using engine::Component;
using engine::GameObject;

namespace {

// Where recorders write. It points at the running fixture's list and is null between tests, when
// calls are dropped.
std::vector<std::string>* g_calls = nullptr;

// Writes each lifecycle call as "tag:name" into the shared list, so one expectation can check the
// order of calls across several objects.
class Recorder : public Component {
 public:
  explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (recordUpdates) Note("Update");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationQuit() override { Note("OnApplicationQuit"); }
  // Turned off where a test wants only the lifecycle calls of a frame and not its updates.
  bool recordUpdates = true;

 private:
  void Note(const char* what) {
    if (g_calls) g_calls->push_back(tag_ + ":" + what);
  }
  std::string tag_;
};

class LifecycleTest : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    // The list is hooked up after the base has set up, so a test starts with no calls from the
    // set-up.
    TestWorld::SetUp();
    g_calls = &calls;
  }
  void TearDown() override {
    // The base is torn down while the list is still hooked up. The pointer is cleared last, before
    // the fixture and its list go away.
    TestWorld::TearDown();
    g_calls = nullptr;
  }
  // Hands over the calls and leaves the list empty, so each expectation covers only what happened
  // since the last Take.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, CreationOnActiveObjectThenFrames) {
  GameObject* o = GameObject::Create("o");
  o->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (Calls{"r:Awake", "r:OnEnable"}));
  Frames(2);
  // Start comes once, just ahead of the first Update, and not at creation.
  EXPECT_EQ(Take(), (Calls{"r:Start", "r:Update", "r:Update"}));
}

TEST_F(LifecycleTest, InactiveAtLoadThenActivated) {
  GameObject* o = GameObject::Create("o");
  o->SetActive(false);
  o->AddComponent<Recorder>();
  Frames(1);
  // An inactive object's component gets no call at all, not even Awake, though a frame has run.
  EXPECT_TRUE(Take().empty());
  o->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"r:Awake", "r:OnEnable"}));
  Frames(1);
  EXPECT_EQ(Take(), (Calls{"r:Start", "r:Update"}));
}

TEST_F(LifecycleTest, ChildOfInactiveParentWakesWithParent) {
  GameObject* parent = GameObject::Create("p");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("c", &parent->transform());
  child->AddComponent<Recorder>("c");
  // The child itself was never switched off; it is inactive only through its parent.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"c:Awake", "c:OnEnable"}));
  parent->SetActive(false);
  // Awake belongs to the first activation only; switching the parent off reaches the child as
  // OnDisable.
  EXPECT_EQ(Take(), (Calls{"c:OnDisable"}));
}

class Spawner : public Component {
 public:
  void Update() override {
    // Spawns once, so the second frame adds no further "late" calls to the list.
    if (!spawned) {
      spawned = true;
      GameObject::Create("late")->AddComponent<Recorder>("late");
    }
  }
  bool spawned = false;
};

TEST_F(LifecycleTest, CreatedMidFrameStartsNextFrame) {
  GameObject::Create("s")->AddComponent<Spawner>();
  Frames(1);
  // Awake and OnEnable run inside the spawning Update, while Start and Update wait for the next
  // frame.
  EXPECT_EQ(Take(), (Calls{"late:Awake", "late:OnEnable"}));
  Frames(1);
  EXPECT_EQ(Take(), (Calls{"late:Start", "late:Update"}));
}

TEST_F(LifecycleTest, DeactivateReactivateAndDisable) {
  GameObject* o = GameObject::Create("o");
  auto* r = o->AddComponent<Recorder>();
  Frames(1);
  Take();
  o->SetActive(false);
  Frames(1);
  o->SetActive(true);
  Frames(1);
  // The inactive frame adds no Update, and coming back repeats neither Awake nor Start.
  EXPECT_EQ(Take(), (Calls{"r:OnDisable", "r:OnEnable", "r:Update"}));
  r->SetEnabled(false);
  Frames(1);
  r->SetEnabled(true);
  // SetEnabled calls the hooks at once. No frame follows the second call, so no Update is listed.
  EXPECT_EQ(Take(), (Calls{"r:OnDisable", "r:OnEnable"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredAndHandlesGoNull) {
  GameObject* parent = GameObject::Create("p");
  parent->AddComponent<Recorder>("p");
  GameObject* child = GameObject::Create("c", &parent->transform());
  auto* rc = child->AddComponent<Recorder>("c");
  engine::Ref<GameObject> parentRef(parent);
  engine::Ref<Recorder> childRef(rc);
  Frames(1);
  Take();
  engine::Destroy(parent);
  EXPECT_TRUE(parentRef);  // still alive until the end of the frame
  Frames(1);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  // The doomed objects still get their Update in this frame. Then come two passes, each parent
  // before child: every OnDisable first, then every OnDestroy.
  EXPECT_EQ(Take(), (Calls{"p:Update", "c:Update", "p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}));
  EXPECT_EQ(engine().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, SceneLoadKeepsMarkedObjectsAndQuitEndsEverything) {
  engine().RegisterScene(0, "a", [](engine::Scene&) { GameObject::Create("a")->AddComponent<Recorder>("a"); });
  engine().RegisterScene(1, "b", [](engine::Scene&) { GameObject::Create("b")->AddComponent<Recorder>("b"); });
  engine().LoadScene(0);
  Frames(1);
  GameObject* kept = GameObject::Create("kept");
  kept->AddComponent<Recorder>("k");
  // Takes the object out of the scene's fate, so the load of scene 1 below leaves it alive.
  engine::DontDestroyOnLoad(kept);
  Frames(1);
  Take();
  engine().LoadScene(1);
  // The load has not happened yet, so this reaches "a" and "k" and silences their updates for the
  // coming frame.
  for (auto* r : engine::FindObjectsOfType<Recorder>()) r->recordUpdates = false;
  Frames(1);
  // The old scene is taken down before the new one is built. There is no b:Start, as the load
  // comes too late in the frame for it.
  EXPECT_EQ(Take(), (Calls{"a:OnDisable", "a:OnDestroy", "b:Awake", "b:OnEnable"}));
  EXPECT_EQ(engine().ActiveScene().buildIndex(), 1);
  EXPECT_NE(GameObject::Find("kept"), nullptr);
  // Now "b" exists and is silenced too; the frame after this uses up its Start, which Take then
  // throws away.
  for (auto* r : engine::FindObjectsOfType<Recorder>()) r->recordUpdates = false;
  Frames(1);
  Take();
  engine().Quit();
  // Quitting makes three full passes, quit, disable and destroy, and each has the kept object
  // ahead of the scene's own.
  EXPECT_EQ(Take(), (Calls{"k:OnApplicationQuit", "b:OnApplicationQuit", "k:OnDisable", "b:OnDisable", "k:OnDestroy",
                           "b:OnDestroy"}));
}

TEST_F(LifecycleTest, HeldBackgroundLoadWaitsAtNinetyPercent) {
  engine().RegisterScene(0, "boot", [](engine::Scene&) {});
  engine().RegisterScene(1, "city", [](engine::Scene&) { GameObject::Create("city"); });
  auto op = engine().LoadSceneAsync(1);
  op->allowSceneActivation = false;
  Frames(30);
  // Held back, the load stops at 0.9 however many frames pass, and the scene's builder has not
  // run: "city" cannot be found.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(GameObject::Find("city"), nullptr);
  op->allowSceneActivation = true;
  // One frame after the release is enough to build the scene and mark the load as done.
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(GameObject::Find("city"), nullptr);
}

class Template : public Component {
 public:
  int value = 0;
  engine::Ref<GameObject> child;
  // After the copy the reference still names the template's own child; the map turns it into the
  // matching child of the copy.
  void OnCloned(const engine::CloneMap& map) override { child = map.Map(child.Get()); }
};

TEST_F(LifecycleTest, CopiesOfTemplatesCarryComponentsAndRemappedReferences) {
  GameObject* templ = GameObject::Create("Passenger");
  templ->SetActive(false);
  GameObject* part = GameObject::Create("Body", &templ->transform());
  auto* t = templ->AddComponent<Template>();
  t->value = 7;
  t->child = part;
  GameObject* copy = engine::Instantiate(templ);
  ASSERT_NE(copy, nullptr);
  // The copy takes over the template's inactive state, so it does not wake by being made.
  EXPECT_FALSE(copy->activeSelf());
  auto* ct = copy->GetComponent<Template>();
  ASSERT_NE(ct, nullptr);
  EXPECT_EQ(ct->value, 7);
  // Comparing with the copy's own "Body" would fail if the reference still led to the template's
  // part.
  EXPECT_EQ(ct->child.Get(), copy->transform().Find("Body")->gameObject());
}

}  // namespace

namespace {

// Components that never reached their Start must not be touched once freed.
class SpawnAndDestroy : public Component {
 public:
  // Creates an object and destroys it within one Update, so its component is waiting for a Start
  // that must not come.
  void Update() override {
    if (done) return;
    done = true;
    GameObject* doomed = GameObject::Create("doomed");
    doomed->AddComponent<Recorder>("d");
    engine::Destroy(doomed);
  }
  bool done = false;
};

TEST_F(LifecycleTest, ComponentsDestroyedBeforeTheirStartAreForgotten) {
  GameObject::Create("spawner")->AddComponent<SpawnAndDestroy>();
  // The second frame is the one that would start the doomed component, which by then is gone.
  Frames(2);
  EXPECT_EQ(Take(), (Calls{"d:Awake", "d:OnEnable", "d:OnDisable", "d:OnDestroy"}));
  GameObject::Create("never-started")->AddComponent<Recorder>("n");  // torn down with the engine
}

// Which per-frame hooks a component has is read from its type when it is
// made; a hook declared privately, or inherited from a base of its own, must
// still run, also on a copy from a template.
struct HookCounts {
  int fixed = 0, update = 0, late = 0;
};
class PublicHooks : public Component {
 public:
  void FixedUpdate() override { ++counts.fixed; }
  void Update() override { ++counts.update; }
  void LateUpdate() override { ++counts.late; }
  HookCounts counts;
};
// Its Update is private and it has no FixedUpdate or LateUpdate, so those two counts must stay
// zero.
class PrivateHooks : public Component {
 public:
  HookCounts counts;

 private:
  void Update() override { ++counts.update; }
  void OnTriggerEnter(engine::Collider&) override {}
};
class InheritedHooks : public PublicHooks {};
class NoHooks : public Component {};

TEST_F(LifecycleTest, PerFrameHooksRunHoweverTheyAreDeclared) {
  GameObject* o = GameObject::Create("o");
  auto* pub = o->AddComponent<PublicHooks>();
  auto* priv = o->AddComponent<PrivateHooks>();
  auto* inherited = o->AddComponent<InheritedHooks>();
  auto* none = o->AddComponent<NoHooks>();
  // Copied before any frame has run, so the copy's counts start from zero like the originals'.
  GameObject* copy = engine::Instantiate(o);
  Frames(3);
  struct Case {
    const char* name;
    const HookCounts& counts;
    bool fixed, update, late;
  };
  const Case cases[] = {
      {"public", pub->counts, true, true, true},
      {"private", priv->counts, false, true, false},
      {"inherited", inherited->counts, true, true, true},
      {"copied public", copy->GetComponent<PublicHooks>()->counts, true, true, true},
      {"copied private", copy->GetComponent<PrivateHooks>()->counts, false, true, false},
  };
  for (const Case& c : cases) {
    // A frame may hold more or fewer than one fixed step, so FixedUpdate is only checked for
    // having run, while the other two must match the three frames.
    EXPECT_EQ(c.counts.fixed > 0, c.fixed) << c.name;
    EXPECT_EQ(c.counts.update, c.update ? 3 : 0) << c.name;
    EXPECT_EQ(c.counts.late, c.late ? 3 : 0) << c.name;
  }
  // Event 0 is the one OnTriggerEnter answers. Event 1 has no override here, so it is not wanted.
  EXPECT_TRUE(priv->WantsTriggerEvent(0));
  EXPECT_FALSE(priv->WantsTriggerEvent(1));
  EXPECT_FALSE(none->WantsTriggerEvent(0));
  // Off and on again: the lists take back exactly the components with hooks.
  o->SetActive(false);
  o->SetActive(true);
  Frames(1);
  // Three frames and one more make 4. A component missing from its list would stay at 3, and one
  // listed twice would reach 5.
  EXPECT_EQ(pub->counts.update, 4);
  EXPECT_EQ(priv->counts.update, 4);
  EXPECT_EQ(inherited->counts.late, 4);
}

}  // namespace
