/*
 * Plays a timed script of taps, holds and screenshots against the running engine. Load turns text
 * into commands sorted by time; OnLateUpdate steps through them with next_, and Run finds the
 * target on screen and feeds a press to InputFeed. There is a single pointer, so a press must be
 * released before the next command runs, and commands that fall due meanwhile wait. A bad line
 * keeps the whole script from loading, while a problem during play is logged and the script goes
 * on.
 */
#include "engine/script_player.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/bounds.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/number_text.h"
#include "engine/time.h"

namespace engine {
namespace {

// Strips \r as well, so scripts with \r\n line ends parse the same way.
std::string_view Trim(std::string_view s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Splits off the first whitespace-separated word.
std::string_view Word(std::string_view& rest) {
  rest = Trim(rest);
  size_t end = rest.find_first_of(" \t");
  std::string_view w = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : Trim(rest.substr(end));
  return w;
}

// The text must be a finite number from end to end: 2s gives false, and so does an infinity.
bool Number(std::string_view s, double& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto r = number_text::FromChars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

// A name: the text as it stands, or inside double quotes.
bool Name(std::string_view s, std::string& out) {
  s = Trim(s);
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  if (s.empty()) return false;
  out = std::string(s);
  return true;
}

}  // namespace

ScriptPlayer& ScriptPlayer::Get() { return Engine::Get().Service<ScriptPlayer>(); }

// Reports every bad line, not just the first. New errors are added after those the caller's list
// already holds, so success is judged by whether the list grew.
bool ScriptPlayer::Parse(std::string_view text, std::vector<ScriptCommand>& out, std::vector<std::string>& errors) {
  out.clear();
  int lineNo = 0;
  size_t pos = 0;
  const size_t errorsBefore = errors.size();
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    // After a last line without a newline, pos goes one past the size to end the loop.
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    std::string_view rest = Trim(line);
    if (rest.empty() || rest.front() == '#') continue;
    auto fail = [&](const std::string& why) {
      errors.push_back("line " + std::to_string(lineNo) + ": " + why + ": " + std::string(Trim(line)));
    };
    ScriptCommand c;
    c.line = lineNo;
    if (Word(rest) != "at") {
      fail("expected 'at SECONDS COMMAND'");
      continue;
    }
    if (!Number(Word(rest), c.at) || c.at < 0 || c.at > kMaxSeconds) {
      fail("the time must be a number of seconds from 0 to " + std::to_string(static_cast<int64_t>(kMaxSeconds)));
      continue;
    }
    std::string_view verb = Word(rest);
    if (verb == "tap") {
      c.kind = ScriptCommand::Kind::Tap;
      // "NAME FX FY": the last two words, when both are numbers, are where
      // on the object to tap.
      size_t cutY = rest.find_last_of(" \t");
      // rest is already trimmed in front, so an index into the shortened text is also valid in
      // rest. For Door 0.5 1, cutY is 8 and cutX is 4, which leaves Door as the name.
      size_t cutX = cutY == std::string_view::npos ? cutY : Trim(rest.substr(0, cutY)).find_last_of(" \t");
      double fx = 0, fy = 0;
      // If either word is not a number, the whole text is the name: Item 2 needs no quotes. A name
      // that itself ends in two numbers does, as in "Level 1 2", where the last word 2" fails to
      // parse.
      if (cutX != std::string_view::npos && Number(Trim(rest.substr(cutY)), fy) &&
          Number(Trim(rest.substr(cutX, cutY - cutX)), fx)) {
        if (fx < 0 || fx > 1 || fy < 0 || fy > 1) {
          fail("tap fractions FX FY must be between 0 and 1");
          continue;
        }
        c.atFraction = true;
        c.fraction = {static_cast<float>(fx), static_cast<float>(fy)};
        rest = rest.substr(0, cutX);
      }
      if (!Name(rest, c.name)) {
        fail("tap needs an object name");
        continue;
      }
    } else if (verb == "hold") {
      c.kind = ScriptCommand::Kind::Hold;
      size_t cut = rest.find_last_of(" \t");
      double d = 0;
      // The last word is the duration and all before it the name, so names may contain spaces: Big
      // Door 1.5 holds Big Door for 1.5 seconds.
      if (cut == std::string_view::npos || !Number(Trim(rest.substr(cut)), d) || d < 0 || d > kMaxSeconds ||
          !Name(rest.substr(0, cut), c.name)) {
        fail("hold needs an object name and a duration in seconds");
        continue;
      }
      c.duration = static_cast<float>(d);
    } else if (verb == "tap-screen") {
      c.kind = ScriptCommand::Kind::TapScreen;
      double x = 0, y = 0;
      // Each Word call takes one word off rest, from left to right, so whatever is left afterwards
      // is one word too many.
      if (!Number(Word(rest), x) || !Number(Word(rest), y) || !rest.empty()) {
        fail("tap-screen needs two numbers, X and Y");
        continue;
      }
      c.point = {static_cast<float>(x), static_cast<float>(y)};
    } else if (verb == "screenshot") {
      c.kind = ScriptCommand::Kind::Screenshot;
      if (!Name(rest, c.name)) {
        fail("screenshot needs a file name");
        continue;
      }
    } else {
      fail("unknown command '" + std::string(verb) + "'");
      continue;
    }
    out.push_back(std::move(c));
  }
  // Commands may be written in any order; a stable sort keeps those with equal times in script
  // order.
  std::stable_sort(out.begin(), out.end(), [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
  if (errors.size() != errorsBefore) {
    out.clear();
    return false;
  }
  return true;
}

bool ScriptPlayer::Load(std::string_view text) {
  errors_.clear();
  next_ = 0;
  releasePending_ = false;
  if (!Parse(text, commands_, errors_)) {
    for (auto& e : errors_) Log::Error("script ", e);
    return false;
  }
  return true;
}

bool ScriptPlayer::LoadFile(const std::string& path) {
  // A directory opens as an empty stream; it is no script.
  std::error_code ec;
  // The overload with ec does not throw, so a path that cannot be examined goes on to the open,
  // which reports it.
  const bool directory = std::filesystem::is_directory(path, ec);
  std::ifstream in;
  if (!directory) in.open(path, std::ios::binary);
  if (directory || !in) {
    errors_ = {"cannot read " + path};
    commands_.clear();
    Log::Error("script: cannot read ", path);
    return false;
  }
  std::ostringstream all;
  all << in.rdbuf();
  return Load(all.str());
}

int ScriptPlayer::AddResolver(Resolver r) {
  // Both kinds of resolver draw from the same counter, so an id is never shared between the two
  // lists.
  resolvers_.emplace_back(nextResolver_, std::move(r));
  return nextResolver_++;
}

void ScriptPlayer::RemoveResolver(int id) {
  std::erase_if(resolvers_, [id](const auto& p) { return p.first == id; });
}

int ScriptPlayer::AddRectResolver(RectResolver r) {
  rectResolvers_.emplace_back(nextResolver_, std::move(r));
  return nextResolver_++;
}

void ScriptPlayer::RemoveRectResolver(int id) {
  std::erase_if(rectResolvers_, [id](const auto& p) { return p.first == id; });
}

// The last command need not end last: a hold at 2 for 5 seconds and a tap at 4 give 7. An empty
// script gives 0.
double ScriptPlayer::endTime() const {
  double end = 0;
  for (auto& c : commands_) end = std::max(end, c.at + c.duration);
  return end;
}

void ScriptPlayer::Error(int line, const std::string& message) {
  errors_.push_back("line " + std::to_string(line) + ": " + message);
  Log::Error("script ", errors_.back());
}

std::optional<Vec2> ScriptPlayer::ScreenPointOf(GameObject& o) const {
  // Resolvers are asked in the order they were added, and the first answer wins. The main camera
  // is the fallback.
  for (auto& [id, r] : resolvers_)
    if (r)
      if (auto p = r(o)) return p;
  Camera* cam = Camera::main();
  if (!cam) return std::nullopt;
  Vec3 world = o.transform().position();
  // An active collider moves the aim from the object's origin to the centre of its bounds.
  if (auto* col = o.GetComponent<Collider>(); col && col->isActiveAndEnabled()) world = col->bounds().center();
  Vec3 s = cam->WorldToScreenPoint(world);
  // Written as a negation so that a depth that is not a number is refused along with points not in
  // front of the camera.
  if (!(s.z > 0) || s.x < 0 || s.y < 0 || s.x > static_cast<float>(Screen::width()) ||
      s.y > static_cast<float>(Screen::height()))
    return std::nullopt;
  return Vec2{s.x, s.y};
}

std::optional<Rect> ScriptPlayer::ScreenRectOf(GameObject& o) const {
  for (auto& [id, r] : rectResolvers_)
    if (r)
      if (auto rect = r(o)) return rect;
  Camera* cam = Camera::main();
  auto* col = o.GetComponent<Collider>();
  if (!cam || !col || !col->isActiveAndEnabled()) return std::nullopt;
  const Bounds b = col->bounds();
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of corner pick min or max for x, y and z: corner 5 is max x, min y, max z.
    const Vec3 w{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y, corner & 4 ? b.max.z : b.min.z};
    const Vec3 s = cam->WorldToScreenPoint(w);
    // A single corner that is not in front of the camera gives no rectangle, as its projection
    // would distort the box.
    if (!(s.z > 0)) return std::nullopt;
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

std::optional<Vec2> ScriptPlayer::FindTarget(const ScriptCommand& c) const {
  std::vector<GameObject*> named;
  Engine::Get().ForEachObject([&](GameObject& o) {
    if (o.activeInHierarchy() && o.name == c.name) named.push_back(&o);
  });
  // Objects that share the name are tried in turn, so one that is off screen does not hide a later
  // one that can be tapped.
  for (GameObject* o : named) {
    if (c.atFraction) {
      if (auto r = ScreenRectOf(*o)) {
        // Kept a hair inside, so 1 still lands on the object's own face.
        const float x = std::clamp(r->x + c.fraction.x * r->width, r->x, std::max(r->x, r->xMax() - 0.5f));
        // With y 100 and yMax 300, a fraction of 1 gives 299.5. The inner max keeps the upper
        // bound from dropping below the lower one, which std::clamp requires, when the rectangle
        // is less than half a unit high.
        const float y = std::clamp(r->y + c.fraction.y * r->height, r->y, std::max(r->y, r->yMax() - 0.5f));
        return Vec2{x, y};
      }
    }
    if (auto p = ScreenPointOf(*o)) return p;
  }
  return std::nullopt;
}

// Returns true even when the command failed; failures are recorded through Error.
bool ScriptPlayer::Run(const ScriptCommand& c, double now) {
  const uint64_t frame = Time::frameCount();
  auto press = [&](Vec2 p, double releaseAt) {
    InputFeed::PointerMove(p);
    InputFeed::PointerDown(p);
    releasePending_ = true;
    releaseAt_ = releaseAt;
    // Even a tap, whose release time has already come, stays down until the next frame so that the
    // press is seen.
    releaseFrame_ = frame + 1;
    releasePoint_ = p;
  };
  switch (c.kind) {
    case ScriptCommand::Kind::Tap:
    case ScriptCommand::Kind::Hold: {
      auto p = FindTarget(c);
      if (!p) {
        Error(c.line, "no visible object named '" + c.name + "'");
        return true;
      }
      press(*p, c.kind == ScriptCommand::Kind::Hold ? now + c.duration : now);
      return true;
    }
    case ScriptCommand::Kind::TapScreen: {
      // Script coordinates are relative to the reference size: half of kReferenceWidth lands at
      // half the screen width.
      Vec2 p{c.point.x / kReferenceWidth * static_cast<float>(Screen::width()),
             c.point.y / kReferenceHeight * static_cast<float>(Screen::height())};
      press(p, now);
      return true;
    }
    case ScriptCommand::Kind::Screenshot:
      if (!screenshot_)
        Error(c.line, "screenshots are not available in this run");
      else if (!screenshot_(c.name))
        Error(c.line, "screenshot " + c.name + " could not be written");
      return true;
  }
  return true;
}

// A tap pressed in frame 10 is released in frame 11 at the earliest, and the next press can come
// in frame 12. Late commands are delayed, not skipped.
void ScriptPlayer::OnLateUpdate(float) {
  const double now = realTime_ ? Time::unscaledTime() : Time::time();
  const uint64_t frame = Time::frameCount();
  if (releasePending_) {
    // The frame and the time must both have been reached; 1e-9 absorbs rounding in the clock.
    if (frame < releaseFrame_ || now + 1e-9 < releaseAt_) return;
    InputFeed::PointerUp(releasePoint_);
    releasePending_ = false;
    // The next press comes a frame later, so the release is seen on its own.
    releaseFrame_ = frame + 1;
    return;
  }
  if (frame < releaseFrame_) return;
  while (next_ < commands_.size() && commands_[next_].at <= now + 1e-9) {
    Run(commands_[next_++], now);
    // A press ends the loop until its release. Screenshots and taps without a target do not, so
    // several of them can run in one frame.
    if (releasePending_) return;
  }
}

}  // namespace engine
