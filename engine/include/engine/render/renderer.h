#pragma once
// The renderer service: each rendered frame it draws the world's shapes and
// sprites through the scene camera, then the canvases, into the open display
// (and presents it). Screenshots draw the same frame into an offscreen
// software surface, so they work with no window and under any video driver.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/view_camera.h"
#include "engine/subsystem.h"

namespace engine {

class DrawContext;

struct RenderStats {
  int shapes = 0, faces = 0, sprites = 0, uiNodes = 0;
  double milliseconds = 0;  // last frame's drawing time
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
  // Draws a frame into a caller's context (benchmarks and tests).
  void DrawFrame(DrawContext& ctx);

  // Where the world camera comes from; by default the first active Camera
  // component of the scene, else `fallbackCamera`.
  void SetCameraSource(CameraSource source) { cameraSource_ = std::move(source); }
  ViewCamera fallbackCamera;
  std::optional<ViewCamera> ActiveCamera() const;

  const RenderStats& stats() const { return stats_; }
  // Present after drawing (the desktop loop); off for tests that read pixels.
  bool autoPresent = true;

 private:
  CameraSource cameraSource_;
  std::unique_ptr<DrawContext> windowContext_;
  void* windowRenderer_ = nullptr;  // the SDL renderer windowContext_ was made for
  RenderStats stats_;
};

// Writes the current frame as a PNG at the window size (the reference
// canvas size without a window).
bool SaveScreenshot(const std::string& path);

}  // namespace engine
