#include "game/simulation/node_script.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "game/simulation/car_path.h"

namespace {
NodeScript* ScriptOf(const engine::Ref<engine::GameObject>& node) {
  engine::GameObject* o = node.Get();
  return o ? o->GetComponent<NodeScript>() : nullptr;
}

// The point `distance` from `from` toward `to`, never beyond `to`.
engine::Vec3 Toward(engine::Vec3 from, engine::Vec3 to, float distance) {
  const engine::Vec3 d = to - from;
  const float length = d.Length();
  if (length < 1e-6f) return from;
  return from + d * (std::min(distance, length) / length);
}
}  // namespace

void NodeScript::OnValidate() {
  if (CurvePoint) StopPoint = false;
  RefreshNodeClass();
}

void NodeScript::RefreshNodeClass() { ThisNodeClass = {engine::Ref<engine::GameObject>(gameObject()), Speed}; }

bool NodeScript::LayOutCurve() {
  const engine::Vec3 here = transform().position();
  const engine::GameObject* before = BefNode.Get();
  const engine::GameObject* after = AftNode.Get();
  CurveStartPoint = before ? Toward(here, before->transform().position(), EntryDistance) : here;
  CurveEndPoint = after ? Toward(here, after->transform().position(), ExitDistance) : here;
  if (CurvePoint && !after) {
    engine::Log::Error("There must be another node after the curve node");
    return false;
  }
  return true;
}

void NodeScript::AddNode() {
  engine::GameObject* car = Car.Get();
  if (CarPath* path = car ? car->GetComponent<CarPath>() : nullptr) path->AddNode();
}

void NodeScript::Unlink() {
  if (engine::GameObject* car = Car.Get())
    if (CarPath* path = car->GetComponent<CarPath>()) {
      const engine::Ref<engine::GameObject> self(gameObject());
      std::erase(path->Nodes, self);
      std::erase_if(path->NodesProperties, [&](const NodeListClass& n) { return n.Node == self; });
    }
  NodeScript* before = ScriptOf(BefNode);
  NodeScript* after = ScriptOf(AftNode);
  if (before && before != this) before->AftNode = AftNode;
  if (after && after != this) after->BefNode = BefNode;
  BefNode.Reset();
  AftNode.Reset();
}

void NodeScript::RemoveNode() {
  Unlink();
  // Out of the hierarchy now, so a path re-read from NodeParent this frame
  // no longer sees it; the object itself goes at the end of the frame.
  transform().SetParent(nullptr);
  engine::Destroy(gameObject());
}

void NodeScript::Start() {
  RefreshNodeClass();
  engine::GameObject* car = Car.Get();
  CarPath* path = car ? car->GetComponent<CarPath>() : nullptr;
  if (!path) return;
  const engine::Ref<engine::GameObject> self(gameObject());
  if (std::find(path->Nodes.begin(), path->Nodes.end(), self) != path->Nodes.end()) return;
  // A node the path does not know yet (copied in, or re-parented): take the
  // place its links give it and re-read the path from the node parent.
  if (NodeScript* after = ScriptOf(AftNode); after && !(after->BefNode == self)) after->BefNode = self;
  if (NodeScript* before = ScriptOf(BefNode); before && !(before->AftNode == self)) before->AftNode = self;
  if (engine::GameObject* parent = path->NodeParent.Get()) {
    path->Nodes.clear();
    for (engine::Transform* child : parent->transform().children())
      if (child->gameObject()->GetComponent<NodeScript>()) path->Nodes.emplace_back(child->gameObject());
  }
}

void NodeScript::OnDestroy() { Unlink(); }
