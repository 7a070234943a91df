#pragma once
// Scripted input: plays a script of timed commands through InputFeed, so a
// script exercises the same path as a real pointer.
//
//   # comment
//   at 2.5 tap BusTicketBuyButton        press and release on the object's centre
//   at 3 tap BusTicketBuyButton 0.9 0.1  ... on the point 90 % across and 10 % down
//   at 4 hold LevelUpButton 1.5          press, release 1.5 s later
//   at 6 tap-screen 540 960              reference-canvas pixels (1080 x 1920)
//   at 8 screenshot shots/city.png
//
// Times are seconds on the game clock (Time::time(); SetRealTime() for the
// real clock). Blank lines and lines starting with # are skipped; a name may
// hold spaces (for hold, the last word is the duration) or be in double
// quotes. A line that does not parse rejects the whole script with
// "line N: ..." errors. At play time, a name with no visible object is an
// error with its line number; the command is skipped and the rest plays.
//
// Commands run in time order, one after another: a press is issued at the
// end of the frame its time is reached and seen by the next frame; its
// release follows a frame (tap) or the duration (hold) later, and the next
// press waits for it.
//
// Finding a NAME's screen point: the resolvers, in the order added (the UI
// toolkit adds one for its widgets), then a scene object's world position
// (its collider's centre when it has one) through Camera::main(). A tap at
// fractions FX FY (0 to 1, from the left and from the top) needs the
// object's rectangle on screen: the rectangle resolvers, then the screen
// box of its collider; an object with neither is tapped at its point. The
// press goes through the ordinary hit test, so whatever is drawn on top of
// that point takes it. A name that itself ends in two numbers is quoted.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/subsystem.h"
#include "engine/ui/rect.h"

namespace engine {

class GameObject;

struct ScriptCommand {
  enum class Kind { Tap, Hold, TapScreen, Screenshot };
  Kind kind = Kind::Tap;
  double at = 0;
  std::string name;  // object name, or the file of a screenshot
  float duration = 0;
  Vec2 point;  // tap-screen, reference-canvas pixels
  bool atFraction = false;
  Vec2 fraction{0.5f, 0.5f};  // tap: where on the object's rectangle
  int line = 0;
};

class ScriptPlayer final : public Subsystem {
 public:
  using Resolver = std::function<std::optional<Vec2>(GameObject&)>;
  using RectResolver = std::function<std::optional<Rect>(GameObject&)>;
  using ScreenshotHook = std::function<bool(const std::string&)>;
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;
  // The latest time a command may run at, and the longest hold: a year of
  // game time, far beyond any run, and small enough that frame counts and
  // time sums stay exact.
  static constexpr double kMaxSeconds = 365.0 * 86400.0;

  static ScriptPlayer& Get();

  // Replaces the script. False (and errors()) when a line does not parse.
  bool Load(std::string_view text);
  bool LoadFile(const std::string& path);
  // Parses without loading; used by Load.
  static bool Parse(std::string_view text, std::vector<ScriptCommand>& out, std::vector<std::string>& errors);

  int AddResolver(Resolver r);
  void RemoveResolver(int id);
  // Window-pixel rectangles (y down) of objects, for taps at fractions.
  int AddRectResolver(RectResolver r);
  void RemoveRectResolver(int id);
  void SetScreenshotHook(ScreenshotHook hook) { screenshot_ = std::move(hook); }
  void SetRealTime(bool real = true) { realTime_ = real; }

  // Window pixels of an object's centre, or none when it cannot be seen.
  std::optional<Vec2> ScreenPointOf(GameObject& object) const;
  // Window pixels (y down) of an object's rectangle, or none.
  std::optional<Rect> ScreenRectOf(GameObject& object) const;

  bool loaded() const { return !commands_.empty(); }
  bool finished() const { return next_ >= commands_.size() && !releasePending_; }
  bool failed() const { return !errors_.empty(); }
  const std::vector<std::string>& errors() const { return errors_; }
  const std::vector<ScriptCommand>& commands() const { return commands_; }
  // The time of the last command plus its hold: when the script is over.
  double endTime() const;

  void OnLateUpdate(float) override;

 private:
  void Error(int line, const std::string& message);
  bool Run(const ScriptCommand& c, double now);
  std::optional<Vec2> FindTarget(const ScriptCommand& c) const;

  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  std::vector<std::string> errors_;
  std::vector<std::pair<int, Resolver>> resolvers_;
  std::vector<std::pair<int, RectResolver>> rectResolvers_;
  int nextResolver_ = 1;
  ScreenshotHook screenshot_;
  bool realTime_ = false;
  bool releasePending_ = false;
  double releaseAt_ = 0;
  uint64_t releaseFrame_ = 0;  // not before this frame
  Vec2 releasePoint_;
};

}  // namespace engine
