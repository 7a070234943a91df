/*
 * Draws one frame as the world first and the UI over it, either for the display's SDL renderer or
 * into a software surface whose pixels are read back. Both routes run DrawFrame and differ in the
 * DrawContext they hand it. A screenshot goes from SaveScreenshot through Screenshot and
 * RenderToPixels to WritePng. The offscreen surface, renderer and context are kept between calls
 * and rebuilt together when the size changes.
 */
#include "engine/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "draw_context.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/render/display.h"
#include "engine/render/png.h"
#include "engine/script_player.h"
#include "ui/ui_system.h"
#include "world_pass.h"

namespace engine {
namespace {
WorldPass& World() {
  static WorldPass pass;  // scratch buffers only; safe to share across engines
  return pass;
}
}  // namespace

// The hook captures no pointer to this object: SaveScreenshot looks the renderer up through the
// engine each time it is called.
Renderer::Renderer() {
  // Script screenshots draw the same frame offscreen, with or without a window.
  ScriptPlayer::Get().SetScreenshotHook([](const std::string& path) { return SaveScreenshot(path); });
}
Renderer::~Renderer() { ReleaseOffscreen(); }

// Teardown follows dependence: the context uses the renderer, and the renderer draws into the
// surface. Clearing both pointers lets a second call do nothing.
void Renderer::ReleaseOffscreen() {
  offscreenContext_.reset();
  if (offscreenRenderer_) SDL_DestroyRenderer(static_cast<SDL_Renderer*>(offscreenRenderer_));
  if (offscreenSurface_) SDL_FreeSurface(static_cast<SDL_Surface*>(offscreenSurface_));
  offscreenRenderer_ = offscreenSurface_ = nullptr;
}

// A camera source that yields a camera wins over the main scene camera, and fallbackCamera serves
// when neither gives one.
std::optional<ViewCamera> Renderer::ActiveCamera() const {
  if (cameraSource_)
    if (auto cam = cameraSource_()) return cam;
  if (Camera* c = Camera::main()) {
    ViewCamera v;
    const Transform& t = c->transform();
    v.position = t.position();
    v.rotation = t.rotation();
    v.orthographic = c->orthographic;
    v.orthographicSize = c->orthographicSize;
    v.fieldOfView = c->fieldOfView;
    v.nearClip = c->nearClipPlane;
    v.farClip = c->farClipPlane;
    v.background = c->backgroundColor;
    return v;
  }
  return fallbackCamera;
}

void Renderer::DrawFrame(DrawContext& ctx) {
  auto start = std::chrono::steady_clock::now();
  ViewCamera cam = ActiveCamera().value_or(fallbackCamera);
  ctx.BeginFrame(cam.background);
  World().Draw(ctx, cam, stats_, antiAliasWorld);
  auto mid = std::chrono::steady_clock::now();
  UiSystem& ui = Engine::Get().Service<UiSystem>();
  ui.Draw(ctx);
  stats_.worldMilliseconds = std::chrono::duration<double, std::milli>(mid - start).count();
  stats_.uiMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mid).count();
  stats_.uiNodes = static_cast<int>(ui.nodes().size());
  stats_.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Renderer::OnRender() {
  Display* d = Display::Current();
  if (!d || !d->renderer()) return;
  if (Screen::width() != d->width() || Screen::height() != d->height()) Screen::SetSize(d->width(), d->height());
  // A DrawContext belongs to one SDL renderer, textures included, so a new display renderer needs
  // a new context.
  if (windowRenderer_ != d->renderer()) {
    windowContext_ = std::make_unique<DrawContext>(d->renderer());
    windowRenderer_ = d->renderer();
  }
  DrawFrame(*windowContext_);
  if (autoPresent) d->Present();
}

std::vector<uint8_t> Renderer::RenderToPixels(int width, int height) {
  width = std::clamp(width, 1, 8192);
  height = std::clamp(height, 1, 8192);
  auto* surface = static_cast<SDL_Surface*>(offscreenSurface_);
  if (!surface || surface->w != width || surface->h != height) {
    ReleaseOffscreen();
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
      Log::Error("render: no offscreen surface: ", SDL_GetError());
      return {};
    }
    SDL_Renderer* soft = SDL_CreateSoftwareRenderer(surface);
    if (!soft) {
      Log::Error("render: no software renderer: ", SDL_GetError());
      // Nothing owns the surface yet, so it is freed by hand. The members stay null from
      // ReleaseOffscreen, and the next call starts afresh.
      SDL_FreeSurface(surface);
      return {};
    }
    offscreenSurface_ = surface;
    offscreenRenderer_ = soft;
    offscreenContext_ = std::make_unique<DrawContext>(soft, surface);
  }
  SDL_Renderer* soft = static_cast<SDL_Renderer*>(offscreenRenderer_);
  // Layout and cameras follow the offscreen size for this frame.
  int oldW = Screen::width(), oldH = Screen::height();
  Screen::SetSize(width, height);
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  {
    DrawFrame(*offscreenContext_);
    // Presenting flushes SDL's queued draw commands into the surface; without it the read below
    // could miss part of the frame.
    SDL_RenderPresent(soft);
    SDL_LockSurface(surface);
    // The surface is ARGB8888 (SDL's fast blitters write to it); PNG wants RGBA.
    for (int y = 0; y < height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                          static_cast<ptrdiff_t>(y) * surface->pitch);
      uint8_t* out = rgba.data() + static_cast<ptrdiff_t>(y) * width * 4;
      for (int x = 0; x < width; ++x) {
        uint32_t p = row[x];
        // For 0xff336699 the shifts write 0x33, 0x66 and 0x99. Alpha is set to 255, so the image
        // is opaque whatever blending left there.
        out[x * 4 + 0] = static_cast<uint8_t>(p >> 16);
        out[x * 4 + 1] = static_cast<uint8_t>(p >> 8);
        out[x * 4 + 2] = static_cast<uint8_t>(p);
        out[x * 4 + 3] = 255;
      }
    }
    SDL_UnlockSurface(surface);
  }
  Screen::SetSize(oldW, oldH);
  // Lays the UI out again at the restored size, so later code does not meet offscreen positions.
  Engine::Get().Service<UiSystem>().Layout();
  return rgba;
}

bool Renderer::Screenshot(const std::string& path, int width, int height) {
  // The same clamp as in RenderToPixels, because WritePng must get the size the pixels really
  // have. A width of 10000 passed on unchanged would make it read past rows that are 8192 wide.
  width = std::clamp(width, 1, 8192);
  height = std::clamp(height, 1, 8192);
  std::vector<uint8_t> rgba = RenderToPixels(width, height);
  if (rgba.empty()) return false;
  return WritePng(path, rgba.data(), width, height);
}

bool SaveScreenshot(const std::string& path) {
  if (!Engine::Current()) {
    Log::Error("screenshot: no engine");
    return false;
  }
  return Engine::Get().Service<Renderer>().Screenshot(path, Screen::width(), Screen::height());
}

}  // namespace engine
