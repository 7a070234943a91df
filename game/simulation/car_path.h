#pragma once
// Drives a vehicle along a path of node objects (NodeScript), on the fixed
// step. The path is sampled once when the vehicle is enabled: a plain node
// gives its position, a curve node NumberOfTurnPoints points of the
// quadratic curve from its CurveStartPoint over the node to its
// CurveEndPoint. The vehicle then heads for one sample after the other:
// each tick it moves toward the sample at the speed of node k (the node the
// stretch arrives at) and blends its rotation toward the sample, and a
// sample counts as reached within NodeThreshold. Reaching a node's position
// (or a curve's end) moves k on, and a stop point holds the vehicle for the
// node's StopTime (game time). Smooth stop points brake over the stretch
// into them (speed falls with the share of the stretch covered, down to
// 0.05) and accelerate over the stretch out (from 2, back to full halfway).
// With Repeat the vehicle heads for the first sample again after the last.
//
// Authoring operations (AddNode, RemoveNode, SetSpeeds, ReevaluatePath, ...)
// keep the node lists and links consistent while paths are laid out.
//
// Notes on choices made here:
// - Enabling again starts from an empty sample list, so the path is never
//   driven twice per lap.
// - A smooth stop at the first node measures its braking from the last
//   node on a looping path; on an open path it is reached at full speed.
// - Speeds changed by braking or accelerating are restored whenever the
//   approach ends, so a lap never leaves a node slower than it was authored.
// - Samples all within reach of each other are taken at most once per tick,
//   so a degenerate looping path cannot spin forever.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "game/simulation/node_list_class.h"
#include "game/simulation/parent_chain.h"

class NodeScript;

class CarPath : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> Nodes;
  std::vector<NodeListClass> NodesProperties;
  float RotationSpeed = 50;
  int32_t NumberOfTurnPoints = 100;
  float NodeThreshold = 0.25f;
  bool Repeat = true;
  bool ReverseDirections = false;
  bool SingleSpeedForAllNodes = false;
  float SingleSpeed = 0;
  engine::Ref<engine::GameObject> NodeParent;
  std::vector<engine::Vec3> points;
  engine::Quat SampledRotation;
  float OriginalSpeed = 0;

  CarPath() = default;
  CarPath(const CarPath&) = default;

  // --- authoring
  // Appends a node at the last node's position (the vehicle's for the
  // first), closing the ring of links; returns it.
  NodeScript* AddNode();
  void RemoveNode();
  void SetSpeeds();
  void SampleRotation();
  // Moves the vehicle onto the first node with the remembered rotation.
  void MoveToStart();
  void ReevaluatePath();

  // --- running
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  // Rebuilds the node properties and samples and restarts the follower.
  void RecalculatePath();

  bool following() const { return follower_.running; }
  bool waitingAtStop() const { return follower_.waiting; }
  int32_t nodeIndex() const { return follower_.k; }
  size_t sampleIndex() const { return follower_.p; }
  NodeScript* NodeAt(int32_t index) const;

 private:
  enum class Approach { Plain, Braking, Acceleration };
  struct Follower {
    bool running = false;
    bool waiting = false;      // holding at a stop point
    bool approaching = false;  // the speed profile of sample p is decided
    Approach approach = Approach::Plain;
    int32_t k = 0;
    size_t p = 0;
    float waited = 0, waitFor = 0;
  };

  // The script of each node as last found, for the per-tick lookups.
  mutable std::vector<engine::Ref<NodeScript>> scriptOf_;
  // Each reached sample is looked for among the nodes' world positions. A
  // node's world position follows only from its local position and the
  // local poses up its chain of parents: while those stay the same bits, the
  // position worked out last time is the answer (nodes share one parent, so
  // the chain is compared once per look).
  struct KeptNode {
    engine::Vec3 local, world;
    bool kept = false;
  };
  ParentChain keptChain_;            // the parent the kept positions were worked out under, and its parents
  std::vector<KeptNode> keptNodes_;  // per node index
  // Likewise for the vehicle itself: a tick reads its world position where
  // the turn of the tick before left it, and every turn needs the parents'
  // rotation. Both follow from the vehicle's local position and its chain of
  // parents alone; the chain is compared once a tick, as nothing in a tick
  // moves the parents.
  ParentChain ownChain_;
  engine::Quat parentsRotation_;
  KeptNode ownPosition_;
  // Takes the vehicle's chain again, and what follows from it, if it moved.
  void CheckOwnChain();
  // The vehicle's world position, after CheckOwnChain in this tick.
  engine::Vec3 Position();
  // Node i's world position; `checkedUnder` is the parent whose chain this
  // look compared already.
  engine::Vec3 NodePosition(size_t i, const engine::Transform& node, const engine::Transform*& checkedUnder);
  // Finds node i's script (node i is `o`) and keeps it.
  NodeScript* FindScript(size_t i, engine::GameObject* o) const;

  void FillNodesProperties();
  void ApplySpeedTable(bool recalculating);
  void Sample();
  void StartFollowing();
  // Advances the follower by one tick of `dt` game seconds.
  void Tick(float dt);
  void BeginApproach();
  // One tick of the approach to sample p from `here`, the vehicle's
  // position; true when the approach ends now.
  bool Drive(float dt, engine::Vec3 here);
  void Turn(float dt);
  // Steps 3 to 5 after sample p was reached; true when a stop hold began.
  bool SampleReached();
  // The repeat check after sample p was reached (and any hold ended).
  void NextSample();
  // The node the stretch into node k starts from; -1 for none.
  int32_t PreviousIndexOf(int32_t k) const;
  NodeScript* PreviousNodeOf(int32_t k) const;
  // After CheckOwnChain in this tick.
  float StretchFraction(int32_t k);
  float RestoredSpeed() const;

  Follower follower_;
};
