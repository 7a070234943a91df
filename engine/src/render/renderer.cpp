#include "engine/render/renderer.h"

#include <SDL.h>

#include <chrono>

#include "draw_context.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/render/display.h"
#include "engine/render/png.h"
#include "ui/ui_system.h"
#include "world_pass.h"

namespace engine {
namespace {
WorldPass& World() {
  static WorldPass pass;  // scratch buffers only; safe to share across engines
  return pass;
}
}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

std::optional<ViewCamera> Renderer::ActiveCamera() const {
  if (cameraSource_)
    if (auto cam = cameraSource_()) return cam;
  return fallbackCamera;
}

void Renderer::DrawFrame(DrawContext& ctx) {
  auto start = std::chrono::steady_clock::now();
  ViewCamera cam = ActiveCamera().value_or(fallbackCamera);
  ctx.BeginFrame(cam.background);
  World().Draw(ctx, cam, stats_);
  UiSystem& ui = Engine::Get().Service<UiSystem>();
  ui.Draw(ctx);
  stats_.uiNodes = static_cast<int>(ui.nodes().size());
  stats_.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Renderer::OnRender() {
  Display* d = Display::Current();
  if (!d || !d->renderer()) return;
  if (windowRenderer_ != d->renderer()) {
    windowContext_ = std::make_unique<DrawContext>(d->renderer());
    windowRenderer_ = d->renderer();
  }
  DrawFrame(*windowContext_);
  if (autoPresent) d->Present();
}

bool Renderer::Screenshot(const std::string& path, int width, int height) {
  width = std::clamp(width, 1, 8192);
  height = std::clamp(height, 1, 8192);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) {
    Log::Error("screenshot: no surface: ", SDL_GetError());
    return false;
  }
  SDL_Renderer* soft = SDL_CreateSoftwareRenderer(surface);
  if (!soft) {
    Log::Error("screenshot: no software renderer: ", SDL_GetError());
    SDL_FreeSurface(surface);
    return false;
  }
  // The layout follows the screenshot's size for this frame.
  int oldW = Screen::width(), oldH = Screen::height();
  Screen::SetSize(width, height);
  bool ok;
  {
    DrawContext ctx(soft);
    DrawFrame(ctx);
    SDL_RenderPresent(soft);
    SDL_LockSurface(surface);
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
      const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
      std::copy(row, row + width * 4, rgba.begin() + static_cast<ptrdiff_t>(y) * width * 4);
    }
    SDL_UnlockSurface(surface);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the frame is opaque
    ok = WritePng(path, rgba.data(), width, height);
  }
  Screen::SetSize(oldW, oldH);
  Engine::Get().Service<UiSystem>().Layout();
  SDL_DestroyRenderer(soft);
  SDL_FreeSurface(surface);
  return ok;
}

bool SaveScreenshot(const std::string& path) {
  if (!Engine::Current()) {
    Log::Error("screenshot: no engine");
    return false;
  }
  return Engine::Get().Service<Renderer>().Screenshot(path, Screen::width(), Screen::height());
}

}  // namespace engine
