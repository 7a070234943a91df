// Cost of the world services at the sizes a busy city reaches: trigger
// resolution for 1,000 moving colliders in one fixed step, and 500 walking
// agents (moving, turning and re-planning as they arrive) in one frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/box_collider.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/nav_mesh_agent.h"
#include "engine/nav_surface.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/sphere_collider.h"
#include "engine/tween.h"

namespace {

using engine::GameObject;
using engine::Vec3;

engine::EngineConfig Config() {
  engine::EngineConfig c;
  c.seed = 7;
  c.headless = true;
  return c;
}

// One fixed step (a frame of exactly 0.02 s) with 1,000 colliders moving on
// a 120 x 120 field: people-sized spheres and a few dozen trigger boxes.
void BM_TriggerStep1000(benchmark::State& state) {
  engine::Engine eng(Config());
  struct Mover {
    GameObject* o;
    Vec3 v;
  };
  std::vector<Mover> movers;
  for (int i = 0; i < 1000; ++i) {
    GameObject* o = GameObject::Create("c");
    o->transform().localPosition = {engine::Random::Range(-60.0f, 60.0f), 0.5f, engine::Random::Range(-60.0f, 60.0f)};
    if (i % 25 == 0)
      o->AddComponent<engine::BoxCollider>(Vec3{4, 2, 4}, Vec3{}, true);
    else
      o->AddComponent<engine::SphereCollider>(0.4f, Vec3{}, true);
    movers.push_back({o, {engine::Random::Range(-2.0f, 2.0f), 0, engine::Random::Range(-2.0f, 2.0f)}});
  }
  for (auto _ : state) {
    for (auto& m : movers) {
      Vec3 p = m.o->transform().localPosition + m.v * 0.02f;
      if (std::fabs(p.x) > 60) m.v.x = -m.v.x;
      if (std::fabs(p.z) > 60) m.v.z = -m.v.z;
      m.o->transform().localPosition = p;
    }
    eng.Frame(0.02f);
  }
  state.counters["pairs"] = static_cast<double>(engine::Physics::TriggerPairCount());
}
BENCHMARK(BM_TriggerStep1000)->Unit(benchmark::kMicrosecond);

// One frame (1/60 s) with 500 agents walking on a 120 x 120 surface with a
// grid of building blocks; each arrival picks a new destination at random.
void BM_Agents500(benchmark::State& state) {
  engine::Engine eng(Config());
  auto& nav = engine::NavSurface::Get();
  nav.Configure({.minX = -60, .minZ = -60, .maxX = 60, .maxZ = 60, .cellSize = 0.5f, .agentRadius = 0.4f});
  for (int bx = -2; bx <= 2; ++bx)
    for (int bz = -2; bz <= 2; ++bz)
      nav.AddObstacle({static_cast<float>(bx) * 22, 0, static_cast<float>(bz) * 22}, {12, 6, 10},
                      static_cast<float>((bx + bz) * 10));
  auto pick = [] { return Vec3{engine::Random::Range(-58.0f, 58.0f), 0, engine::Random::Range(-58.0f, 58.0f)}; };
  std::vector<engine::NavMeshAgent*> agents;
  for (int i = 0; i < 500; ++i) {
    GameObject* o = GameObject::Create("walker");
    o->transform().localPosition = pick();
    auto* a = o->AddComponent<engine::NavMeshAgent>();
    a->speed = 3;
    a->acceleration = 12;
    a->stoppingDistance = 0.3f;
    a->SetDestination(pick());
    agents.push_back(a);
  }
  for (int i = 0; i < 120; ++i) eng.Frame(1.0f / 60);  // past the initial burst of searches
  auto before = nav.stats();
  int64_t frames = 0;
  double worst = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    eng.Frame(1.0f / 60);
    worst = std::max(worst, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    for (auto* a : agents)
      if (!a->pathPending() && !a->hasPath()) a->SetDestination(pick());
    ++frames;
  }
  auto after = nav.stats();
  state.counters["searches/frame"] =
      static_cast<double>(after.searches - before.searches) / static_cast<double>(frames);
  state.counters["cached/frame"] =
      static_cast<double>(after.cacheHits - before.cacheHits) / static_cast<double>(frames);
  state.counters["worst_frame_us"] = worst;
  state.counters["cells/search"] = static_cast<double>(after.expanded - before.expanded) /
                                   static_cast<double>(std::max<uint64_t>(1, after.searches - before.searches));
  state.counters["straight/frame"] =
      static_cast<double>(after.straight - before.straight) / static_cast<double>(frames);
}
BENCHMARK(BM_Agents500)->Unit(benchmark::kMicrosecond);

// 500 agents that all have their paths: the cost of walking alone.
void BM_Agents500WalkOnly(benchmark::State& state) {
  engine::Engine eng(Config());
  auto& nav = engine::NavSurface::Get();
  nav.Configure({.minX = -60, .minZ = -60, .maxX = 60, .maxZ = 60, .cellSize = 0.5f});
  nav.AddObstacle({0, 0, 0}, {80, 2, 2});
  std::vector<engine::NavMeshAgent*> agents;
  for (int i = 0; i < 500; ++i) {
    GameObject* o = GameObject::Create("walker");
    o->transform().localPosition = {engine::Random::Range(-50.0f, 50.0f), 0, -55};
    auto* a = o->AddComponent<engine::NavMeshAgent>();
    a->speed = 0.5f;  // slow enough that nobody arrives during the run
    a->SetDestination({engine::Random::Range(-50.0f, 50.0f), 0, 55});
    agents.push_back(a);
  }
  // Until every first search is through (they share a budget per frame).
  for (int i = 0; i < 5000 && std::any_of(agents.begin(), agents.end(), [](auto* a) { return a->pathPending(); }); ++i)
    eng.Frame(1.0f / 60);
  for (auto _ : state) eng.Frame(1.0f / 60);
}
BENCHMARK(BM_Agents500WalkOnly)->Unit(benchmark::kMicrosecond);

// 1,000 running tweens (moves and scales) in one frame.
void BM_Tweens1000(benchmark::State& state) {
  engine::Engine eng(Config());
  std::vector<GameObject*> objects;
  for (int i = 0; i < 500; ++i) objects.push_back(GameObject::Create("t"));
  for (auto _ : state) {
    state.PauseTiming();
    if (engine::Tween::ActiveCount() < 1000)
      for (GameObject* o : objects) {
        engine::Tween::Move(o->transform(), {1, 2, 3}, 100.0f);
        engine::Tween::Scale(o->transform(), 2.0f, 100.0f);
      }
    state.ResumeTiming();
    eng.Frame(1.0f / 60);
  }
}
BENCHMARK(BM_Tweens1000)->Unit(benchmark::kMicrosecond);

}  // namespace
