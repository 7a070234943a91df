// The browser build has no PNG encoder (screenshots are a desktop tool):
// a screenshot there fails with one log line and writes nothing.
#include "engine/log.h"
#include "engine/render/png.h"

namespace engine {

std::vector<uint8_t> EncodePng(const uint8_t*, int, int) {
  Log::Error("screenshot: PNG encoding is not available in the browser");
  return {};
}

bool WritePng(const std::string& path, const uint8_t*, int, int) {
  Log::Error("screenshot: not writing ", path, ": PNG encoding is not available in the browser");
  return false;
}

}  // namespace engine
