#pragma once
// One node of a vehicle's path (see CarPath). A node is either a straight
// corner, a curve point (the path bends around it along a curve from
// CurveStartPoint to CurveEndPoint) or a stop point (the vehicle waits
// StopTime seconds there, braking on the way in and accelerating on the way
// out when SmoothStopping is set). Speed is the speed of the stretch that
// arrives at this node; while a vehicle brakes or accelerates it is the live
// speed, and it is restored when the approach ends.
//
// Links: BefNode and AftNode are the neighbours along the path; on a looping
// path they close the ring, on an open one the ends have none.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "game/simulation/node_list_class.h"

class NodeScript : public engine::Component {
 public:
  bool CurvePoint = false;
  bool StopPoint = false;
  bool SmoothStopping = false;
  float StopTime = 1;
  float EntryDistance = 2;
  float ExitDistance = 2;
  float Speed = 15;
  engine::Ref<engine::GameObject> BefNode, AftNode;
  engine::Vec3 CurveStartPoint, CurveEndPoint;
  engine::Ref<engine::GameObject> Car;
  NodeListClass ThisNodeClass;

  NodeScript() = default;
  NodeScript(const NodeScript&) = default;

  // Keeps the node's rules after its settings were edited: a curve point is
  // never a stop point, and ThisNodeClass names this node and its speed.
  void OnValidate();
  void RefreshNodeClass();
  // Places CurveStartPoint EntryDistance toward BefNode and CurveEndPoint
  // ExitDistance toward AftNode, never beyond the neighbour. A curve point
  // without a next node is an error: false, with a log line.
  bool LayOutCurve();

  // Appends a node to this node's vehicle (CarPath::AddNode).
  void AddNode();
  // Takes this node out of its vehicle's lists, joins its neighbours and
  // destroys it.
  void RemoveNode();

  void Start() override;
  void OnDestroy() override;

 private:
  void Unlink();
};
