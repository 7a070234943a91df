#pragma once
// The device's network reachability. The desktop build is always online;
// tests and tools switch it off to see the offline behaviour of the
// advertisement buttons.
class NetworkReachability {
 public:
  static bool IsReachable() { return reachable_; }
  static void SetReachable(bool reachable) { reachable_ = reachable; }

 private:
  static inline bool reachable_ = true;
};
