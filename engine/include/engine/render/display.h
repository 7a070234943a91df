#pragma once
// The one desktop window and its SDL renderer. The app opens it, pumps its
// events once a frame and the Renderer service draws into it and presents.
// Quit and resize are handled here (engine::Screen follows the window's
// size, also when the window was opened before the engine); every event is
// also handed to the hook, where the app plugs in the input feed.
#include <functional>
#include <string>

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace engine {

struct DisplayConfig {
  std::string title = "depot";
  int width = 540;
  int height = 960;
  bool vsync = true;
  float targetFps = 60;  // frame pacing when vsync is unavailable
};

class Display {
 public:
  using EventHook = std::function<void(const SDL_Event&)>;

  // The open display, or null (headless runs never open one).
  static Display* Current();
  // Opens the window; false (with a log line) when no video device works.
  static bool Open(const DisplayConfig& config = {});
  static void Close();

  // Handles every pending event; false once the window was asked to close
  // (the engine's quit request is set too).
  bool PollEvents();
  void SetEventHook(EventHook hook) { hook_ = std::move(hook); }
  // Shows the drawn frame and waits out the rest of the frame when vsync
  // does not pace us.
  void Present();

  int width() const { return width_; }
  int height() const { return height_; }
  bool software() const { return software_; }
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }

  ~Display();

 private:
  Display() = default;
  void UpdateSize();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  EventHook hook_;
  int width_ = 0, height_ = 0;
  bool software_ = false;
  bool vsync_ = false;
  float targetFps_ = 60;
  unsigned long long lastPresent_ = 0;
};

}  // namespace engine
