/*
 * Owns a single SDL window with its renderer, feeds window events in and shows finished frames at
 * a limited pace. Open builds the display aside and places it in a static slot once everything
 * works, so Current gives a ready display or null. PollEvents passes size changes on to Screen
 * while an engine exists, and Present then shows what was drawn. Close empties the slot, which
 * releases the window.
 */
#include "engine/render/display.h"

#include <SDL.h>

#include <memory>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"

namespace engine {
namespace {
std::unique_ptr<Display>& Slot() {
  static std::unique_ptr<Display> display;
  return display;
}
}  // namespace

Display* Display::Current() { return Slot().get(); }

bool Display::Open(const DisplayConfig& config) {
  // A second Open keeps the existing window and ignores the new config.
  if (Slot()) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error("display: no video device: ", SDL_GetError());
    return false;
  }
  std::unique_ptr<Display> d(new Display());
  d->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, config.width), std::max(1, config.height), SDL_WINDOW_RESIZABLE);
  if (!d->window_) {
    Log::Error("display: cannot create the window: ", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  Uint32 flags = SDL_RENDERER_ACCELERATED | (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  d->renderer_ = SDL_CreateRenderer(d->window_, -1, flags);
  if (!d->renderer_) d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!d->renderer_) {
    Log::Error("display: cannot create a renderer: ", SDL_GetError());
    SDL_DestroyWindow(d->window_);
    d->window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(d->renderer_, &info);
  // Read back from the renderer, since it may differ from what was asked for. Present relies on
  // the real vsync state to decide whether it must wait itself.
  d->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  d->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  d->targetFps_ = config.targetFps > 1 ? config.targetFps : 60;
  SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
  d->UpdateSize();
  Log::Info("display: ", d->width_, "x", d->height_, " with the ", info.name, " renderer", d->vsync_ ? " (vsync)" : "");
  Slot() = std::move(d);
  return true;
}

void Display::Close() { Slot().reset(); }

Display::~Display() {
  // The renderer draws into the window, so it goes first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Display::UpdateSize() {
  int w = 0, h = 0;
  // The output size is in pixels and can differ from the window size on high-density screens; the
  // window size is the fallback.
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
  width_ = std::max(1, w);
  height_ = std::max(1, h);
  if (Engine::Current()) Screen::SetSize(width_, height_);
}

bool Display::PollEvents() {
  // The window may have been opened before the engine existed (or a new
  // engine replaced the old): the engine's screen size follows the window.
  if (Engine::Current() && (Screen::width() != width_ || Screen::height() != height_)) Screen::SetSize(width_, height_);
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
      UpdateSize();
    // Called after the size update, so the hook already sees the new size.
    if (hook_) hook_(e);
  }
  if (!open && Engine::Current()) Engine::Current()->RequestQuit();
  return open;
}

void Display::Present() {
  SDL_RenderPresent(renderer_);
  if (vsync_) return;
  // Without vsync, sleep off what is left of the frame budget.
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 budget = static_cast<Uint64>(static_cast<double>(freq) / targetFps_);
  Uint64 now = SDL_GetPerformanceCounter();
  if (lastPresent_ != 0 && now - lastPresent_ < budget) {
    // With 1,000,000 ticks a second and 60 frames, the budget is 16,666 ticks; after 6,666 of them
    // 10 ms are left. Less than a whole millisecond is not slept.
    Uint64 waitMs = (budget - (now - lastPresent_)) * 1000 / freq;
    if (waitMs > 0) SDL_Delay(static_cast<Uint32>(waitMs));
    now = SDL_GetPerformanceCounter();
  }
  lastPresent_ = now;
}

}  // namespace engine
