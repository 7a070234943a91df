#pragma once
// The renderer service: each rendered frame it draws the world's shapes and
// sprites through the scene camera, then the canvases, into the open display
// (and presents it). Screenshots draw the same frame into an offscreen
// software surface, so they work with no window and under any video driver.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/view_camera.h"
#include "engine/subsystem.h"

namespace engine {

class DrawContext;

struct RenderStats {
  int shapes = 0, faces = 0, sprites = 0, uiNodes = 0;
  double milliseconds = 0;  // last frame's drawing time
  double worldMilliseconds = 0, uiMilliseconds = 0;
};

class Renderer final : public Subsystem {
 public:
  // The camera used when no camera source gives one.
  using CameraSource = std::function<std::optional<ViewCamera>()>;

  Renderer();
  ~Renderer() override;

  void OnRender() override;
  // Draws a frame into an offscreen surface of the given size and writes it
  // as a PNG; false (logged) on failure.
  bool Screenshot(const std::string& path, int width, int height);
  // Draws a frame offscreen and returns its pixels (RGBA, rows top to bottom,
  // opaque); empty on failure. Layout follows the given size for the frame.
  std::vector<uint8_t> RenderToPixels(int width, int height);
  // Draws a frame into a caller's context (benchmarks and tests).
  void DrawFrame(DrawContext& ctx);

  // Where the world camera comes from: this source when it gives one, else
  // Camera::main() (the "MainCamera"-tagged or first active camera), else
  // `fallbackCamera`.
  void SetCameraSource(CameraSource source) { cameraSource_ = std::move(source); }
  ViewCamera fallbackCamera;
  std::optional<ViewCamera> ActiveCamera() const;

  const RenderStats& stats() const { return stats_; }
  // Present after drawing (the desktop loop); off for tests that read pixels.
  bool autoPresent = true;
  // Smooth edges of world faces on software targets (about 1.5x the cost
  // of the world pass); GPU renderers draw hard edges either way.
  bool antiAliasWorld = true;

 private:
  CameraSource cameraSource_;
  std::unique_ptr<DrawContext> windowContext_;
  void* windowRenderer_ = nullptr;  // the SDL renderer windowContext_ was made for
  // The offscreen target, kept between shots of the same size so its
  // texture caches stay warm.
  void* offscreenSurface_ = nullptr;
  void* offscreenRenderer_ = nullptr;
  std::unique_ptr<DrawContext> offscreenContext_;
  void ReleaseOffscreen();
  RenderStats stats_;
};

// Writes the current frame as a PNG at the window size (the reference
// canvas size without a window).
bool SaveScreenshot(const std::string& path);

}  // namespace engine
