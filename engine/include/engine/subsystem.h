#pragma once
// An engine service with a share of the frame (physics, tweens, animation,
// input, audio, rendering). Services are created on first use through
// Engine::Service<T>() and live as long as their engine.
namespace engine {

class GameObject;

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void OnFrameBegin() {}                    // 1: sample input
  virtual void OnFixedStep(float) {}                // 3: after each fixed update
  virtual void OnTweens(float, float) {}            // 6: game and real frame time
  virtual void OnLateUpdate(float) {}               // 7: after LateUpdate
  virtual void OnRender() {}                        // 8: desktop and screenshots
  virtual void OnObjectDestroyed(GameObject&) {}    // 9: before the object's memory goes
  virtual void OnObjectDeactivated(GameObject&) {}  // an object left the hierarchy's active set
};

}  // namespace engine
