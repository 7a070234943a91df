#include "game/ui/progress_bar.h"

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

void ProgressBar::LateUpdate() {
  engine::Image* image = content.Get();
  if (!image) return;
  if (image->fillAmount != fillAmount) image->fillAmount = fillAmount;
  if (!IconOnEdge) return;
  engine::RectTransform* icon = edgeIcon.Get();
  auto* rect = image->GetComponent<engine::RectTransform>();
  if (!icon || !rect) return;
  // The width is the image's own size: a stretched bar reports its laid-out
  // width, a fixed one its size.
  const float laidOut = rect->canvasRect().width;
  const float width = laidOut > 0 ? laidOut : rect->sizeDelta.x;
  icon->SetAnchoredPosition({(fillAmount - 0.5f) * width, 0});
}
