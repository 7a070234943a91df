#include "game/simulation/car_path.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/time.h"
#include "game/simulation/node_script.h"

namespace {
using engine::Vec3;

// Points this close count as the same point of the path.
bool Same(Vec3 a, Vec3 b) { return (a - b).SqrLength() < 1e-10f; }

constexpr float kStandstill = 0.05f;  // a braking vehicle has stopped below this speed
constexpr float kPullAway = 2;        // speed of a vehicle leaving a smooth stop

NodeScript* ScriptOf(const engine::Ref<engine::GameObject>& node) {
  engine::GameObject* o = node.Get();
  return o ? o->GetComponent<NodeScript>() : nullptr;
}

// Arrival radius and turning rate by the path's average speed; faster paths
// need a wider radius so that a vehicle does not overshoot a sample, and a
// quicker turn. Between 12 and 20 the authored values stand.
struct SpeedBand {
  float below;
  float thresholdOnEnable, rotationOnEnable, thresholdOnRecalculate, rotationOnRecalculate;
};
constexpr SpeedBand kBands[] = {
    {12, 0.35f, 30, 0.35f, 30},    {20, -1, -1, -1, -1},          {50, 0.95f, 100, 0.95f, 100},
    {100, 1.35f, 120, 1.55f, 120}, {200, 1.55f, 150, 1.95f, 150}, {300, 2.75f, 250, 2.75f, 250},
};
constexpr SpeedBand kFastest = {0, 2.5f, 350, 2.5f, 350};
}  // namespace

NodeScript* CarPath::NodeAt(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= Nodes.size()) return nullptr;
  const size_t i = static_cast<size_t>(index);
  engine::GameObject* o = Nodes[i].Get();
  if (!o) return nullptr;
  // Every moving vehicle asks for its node several times a tick; finding
  // the script walks the node's components with a cast each.
  if (i < scriptOf_.size())
    if (NodeScript* s = scriptOf_[i].Get(); s && s->gameObject() == o) return s;
  return FindScript(i, o);
}

// Out of line, so that the kept lookup above stays small enough to be
// inlined into the per-tick callers.
NodeScript* CarPath::FindScript(size_t i, engine::GameObject* o) const {
  NodeScript* s = o->GetComponent<NodeScript>();
  if (s) {
    if (scriptOf_.size() < Nodes.size()) scriptOf_.resize(Nodes.size());
    scriptOf_[i] = s;
  }
  return s;
}

// ---------------------------------------------------------------- authoring

NodeScript* CarPath::AddNode() {
  if (!NodeParent) {
    engine::Log::Info("No Node Parent set, creating one automatically");
    engine::GameObject* parent = engine::GameObject::Create("NodeParent");
    parent->transform().SetPosition(Vec3::Zero());
    NodeParent = parent;
  }
  engine::GameObject* parent = NodeParent.Get();
  engine::GameObject* node = engine::GameObject::Create("Node", &parent->transform());
  auto* script = node->AddComponent<NodeScript>();
  NodeScript* first = Nodes.empty() ? nullptr : ScriptOf(Nodes.front());
  NodeScript* last = Nodes.empty() ? nullptr : ScriptOf(Nodes.back());
  if (last) {
    script->BefNode = last->gameObject();
    node->transform().SetPosition(last->transform().position());
    last->AftNode = node;
    if (first) first->BefNode = node;
    // The new node closes the ring back to the first one.
    if (first) script->AftNode = first->gameObject();
  } else {
    node->transform().SetPosition(transform().position());
  }
  script->Car = gameObject();
  script->RefreshNodeClass();
  Nodes.emplace_back(node);
  return script;
}

void CarPath::RemoveNode() {
  if (Nodes.empty()) {
    engine::Log::Info("No nodes to remove");
    return;
  }
  if (NodeScript* last = ScriptOf(Nodes.back()))
    last->RemoveNode();
  else
    Nodes.pop_back();
  // The ends of a path cannot bend: there is nothing on the far side.
  NodeScript* first = Nodes.empty() ? nullptr : ScriptOf(Nodes.front());
  NodeScript* last = Nodes.empty() ? nullptr : ScriptOf(Nodes.back());
  if ((first && first->CurvePoint) || (last && last->CurvePoint)) {
    if (first) first->CurvePoint = false;
    if (last) last->CurvePoint = false;
  }
}

void CarPath::SetSpeeds() {
  if (SingleSpeedForAllNodes) {
    for (auto& n : Nodes)
      if (NodeScript* s = ScriptOf(n)) s->Speed = SingleSpeed;
    return;
  }
  for (NodeListClass& entry : NodesProperties)
    if (NodeScript* s = ScriptOf(entry.Node)) s->Speed = entry.Speed;
}

void CarPath::SampleRotation() { SampledRotation = transform().rotation(); }

void CarPath::MoveToStart() {
  if (NodeScript* first = NodeAt(0)) transform().SetPosition(first->transform().position());
  transform().SetRotation(SampledRotation);
}

void CarPath::ReevaluatePath() {
  Nodes.clear();
  if (engine::GameObject* parent = NodeParent.Get())
    for (engine::Transform* child : parent->transform().children())
      if (child->gameObject()->GetComponent<NodeScript>()) Nodes.emplace_back(child->gameObject());
  RecalculatePath();
}

// ---------------------------------------------------------------- running

void CarPath::FillNodesProperties() {
  NodesProperties.clear();
  for (auto& n : Nodes)
    if (NodeScript* s = ScriptOf(n)) {
      s->RefreshNodeClass();
      NodesProperties.push_back(s->ThisNodeClass);
    }
}

void CarPath::ApplySpeedTable(bool recalculating) {
  float sum = 0;
  int count = 0;
  for (auto& n : Nodes)
    if (NodeScript* s = ScriptOf(n)) {
      sum += s->Speed;
      ++count;
    }
  if (count == 0) return;
  const float v = sum / static_cast<float>(count);
  const SpeedBand* band = &kFastest;
  for (const SpeedBand& b : kBands)
    if (v < b.below) {
      band = &b;
      break;
    }
  const float threshold = recalculating ? band->thresholdOnRecalculate : band->thresholdOnEnable;
  const float rotation = recalculating ? band->rotationOnRecalculate : band->rotationOnEnable;
  if (threshold >= 0) NodeThreshold = threshold;
  if (rotation >= 0) RotationSpeed = rotation;
}

void CarPath::Sample() {
  if (NumberOfTurnPoints < 2) {
    engine::Log::Warning("CarPath on ", gameObject()->name, ": NumberOfTurnPoints ", NumberOfTurnPoints,
                         " is below 2; curves take 2 points");
    NumberOfTurnPoints = 2;
  }
  for (auto& n : Nodes) {
    NodeScript* s = ScriptOf(n);
    if (!s) continue;
    const Vec3 here = s->transform().position();
    // A curve without a next node has nowhere to bend to: it is driven as a corner.
    if (!s->LayOutCurve() || !s->CurvePoint) {
      points.push_back(here);
      continue;
    }
    const int32_t n1 = NumberOfTurnPoints - 1;
    for (int32_t j = 0; j <= n1; ++j) {
      const float t = static_cast<float>(j) / static_cast<float>(n1);
      const float u = 1 - t;
      points.push_back(s->CurveStartPoint * (u * u) + here * (2 * t * u) + s->CurveEndPoint * (t * t));
    }
  }
  if (ReverseDirections) std::reverse(points.begin(), points.end());
}

void CarPath::StartFollowing() {
  follower_ = {};
  if (Nodes.size() <= 1 || points.empty()) {
    engine::Log::Info("Too few nodes to follow");
    return;
  }
  follower_.running = true;
}

void CarPath::OnEnable() {
  if (NodesProperties.empty()) FillNodesProperties();
  ApplySpeedTable(false);
  points.clear();
  Sample();
  StartFollowing();
}

void CarPath::OnDisable() { follower_ = {}; }

void CarPath::RecalculatePath() {
  FillNodesProperties();
  ApplySpeedTable(true);
  StopAllCoroutines();
  follower_ = {};
  points.clear();
  Sample();
  StartFollowing();
}

void CarPath::FixedUpdate() { Tick(engine::Time::fixedDeltaTime()); }

int32_t CarPath::PreviousIndexOf(int32_t k) const {
  if (k > 0) return k - 1;
  // The stretch into the first node of a loop comes from the last one.
  if (Repeat && Nodes.size() > 1) return static_cast<int32_t>(Nodes.size()) - 1;
  return -1;
}

NodeScript* CarPath::PreviousNodeOf(int32_t k) const { return NodeAt(PreviousIndexOf(k)); }

// The share of the stretch into node k already covered, from its previous node.
// Asked each braking or accelerating tick: the positions are the kept ones
// (the same bits as working them out up the chains again).
float CarPath::StretchFraction(int32_t k) {
  const NodeScript* node = NodeAt(k);
  const int32_t b = PreviousIndexOf(k);
  const NodeScript* before = NodeAt(b);
  if (!node || !before) return 0;
  const engine::Transform* checkedUnder = nullptr;
  const Vec3 from = NodePosition(static_cast<size_t>(b), before->transform(), checkedUnder);
  const float length = Vec3::Distance(from, NodePosition(static_cast<size_t>(k), node->transform(), checkedUnder));
  if (length == 0) return 0;
  return std::min(1.0f, Vec3::Distance(Position(), from) / length);
}

float CarPath::RestoredSpeed() const { return SingleSpeedForAllNodes ? SingleSpeed : OriginalSpeed; }

void CarPath::BeginApproach() {
  Follower& f = follower_;
  f.approaching = true;
  f.approach = Approach::Plain;
  NodeScript* node = NodeAt(f.k);
  if (!node) return;
  NodeScript* before = f.k > 0 ? NodeAt(f.k - 1) : nullptr;
  if (node->StopPoint && node->SmoothStopping && PreviousNodeOf(f.k)) {
    f.approach = Approach::Braking;
    OriginalSpeed = node->Speed;
  } else if (before && before->StopPoint && before->SmoothStopping) {
    f.approach = Approach::Acceleration;
    OriginalSpeed = node->Speed;
    node->Speed = kPullAway;
  }
}

void CarPath::Turn(float dt) {
  engine::Transform& tr = transform();
  const Vec3 here = Position();
  const Follower& f = follower_;
  Vec3 target;
  if (!Same(points[f.p], here))
    target = points[f.p];
  else if (f.p + 1 < points.size())
    target = points[f.p + 1];
  else
    return;
  const engine::Quat look = engine::Quat::LookRotation(target - here, Vec3::Up());
  const float share = std::min(1.0f, dt * RotationSpeed);
  engine::Transform* parent = tr.parent();
  if (!parent) {
    tr.SetRotation(engine::Quat::Lerp(tr.localRotation, look, share));
    return;
  }
  // Reading the rotation and setting it both work out the parents' rotation
  // up the chain: the kept one is the same product.
  const engine::Quat above = parentsRotation_;
  const engine::Quat world = engine::Quat::Lerp(above * tr.localRotation, look, share);
  tr.localRotation = (above.Inverse() * world).Normalized();
}

bool CarPath::Drive(float dt, Vec3 here) {
  Follower& f = follower_;
  NodeScript* node = NodeAt(f.k);
  if (!node) return true;
  transform().SetPosition(Vec3::MoveTowards(here, points[f.p], dt * node->Speed));
  Turn(dt);
  switch (f.approach) {
    case Approach::Braking:
      if (node->Speed > kStandstill) {
        node->Speed = OriginalSpeed * (1 - StretchFraction(f.k));
        return false;
      }
      node->Speed = RestoredSpeed();
      return true;
    case Approach::Acceleration:
      if (node->Speed < OriginalSpeed) {
        const float g = std::min(1.0f, 2 * StretchFraction(f.k));
        node->Speed = kPullAway + g * (OriginalSpeed - kPullAway);
        return false;
      }
      node->Speed = RestoredSpeed();
      return true;
    case Approach::Plain:
      return false;
  }
  return false;
}

void CarPath::CheckOwnChain() {
  const engine::Transform* parent = transform().parent();
  if (!parent || ownChain_.Stands(parent)) return;
  ownChain_.Take(parent);
  parentsRotation_ = parent->rotation();
  ownPosition_.kept = false;
}

Vec3 CarPath::Position() {
  const engine::Transform& tr = transform();
  if (!tr.parent()) return tr.localPosition;
  if (!ownPosition_.kept || !engine::math::SameBits(ownPosition_.local, tr.localPosition))
    ownPosition_ = {tr.localPosition, tr.position(), true};
  return ownPosition_.world;
}

Vec3 CarPath::NodePosition(size_t i, const engine::Transform& node, const engine::Transform*& checkedUnder) {
  const engine::Transform* parent = node.parent();
  if (!parent) return node.position();
  if (parent != checkedUnder) {
    checkedUnder = parent;
    if (!keptChain_.Stands(parent)) {
      keptChain_.Take(parent);
      keptNodes_.assign(Nodes.size(), KeptNode{});
    }
  }
  if (i < keptNodes_.size() && keptNodes_[i].kept && engine::math::SameBits(keptNodes_[i].local, node.localPosition))
    return keptNodes_[i].world;
  const Vec3 world = node.position();
  if (i >= keptNodes_.size()) keptNodes_.resize(i + 1);
  keptNodes_[i] = {node.localPosition, world, true};
  return world;
}

bool CarPath::SampleReached() {
  Follower& f = follower_;
  if (NodeScript* node = NodeAt(f.k); node && f.approach != Approach::Plain && node->Speed != OriginalSpeed)
    node->Speed = OriginalSpeed;
  f.approaching = false;
  const Vec3 reached = points[f.p];
  f.p += 1;
  const engine::Transform* checkedUnder = nullptr;
  for (size_t i = 0; i < Nodes.size(); ++i) {
    NodeScript* s = NodeAt(static_cast<int32_t>(i));
    if (!s || !(Same(NodePosition(i, s->transform(), checkedUnder), reached) || Same(s->CurveEndPoint, reached)))
      continue;
    if (static_cast<size_t>(f.k) + 1 < Nodes.size()) f.k += 1;
    if (s->StopPoint) {
      f.waiting = true;
      f.waited = 0;
      f.waitFor = s->StopTime;
      return true;
    }
    break;
  }
  return false;
}

void CarPath::NextSample() {
  Follower& f = follower_;
  if (f.p < points.size()) return;
  if (Repeat) {
    f.p = 0;
    f.k = 0;
  } else {
    f.running = false;
  }
}

void CarPath::Tick(float dt) {
  Follower& f = follower_;
  if (!f.running || points.empty()) return;
  if (f.waiting) {
    f.waited += dt;
    if (f.waited + 1e-4f < f.waitFor) return;
    f.waiting = false;
    NextSample();
  }
  CheckOwnChain();
  // Samples already within reach are taken in the same tick; one lap's worth
  // at most, for a path whose samples all lie within reach of each other.
  for (size_t taken = 0; f.running && taken <= points.size(); ++taken) {
    if (!f.approaching) BeginApproach();
    const Vec3 here = Position();
    const bool far = Vec3::Distance(here, points[f.p]) > NodeThreshold;
    if (far && !Drive(dt, here)) return;
    if (SampleReached()) return;
    // An approach that ended by speed rather than distance goes straight on
    // to the next sample, whose first move is made in this same tick.
    NextSample();
  }
}
