/*
 * Keeps one number, the index of the open panel or -1 for none, and derives the look of the sheet
 * from it. Open and Close change that number and then call Apply, which sets panels, frame and tab
 * colours afresh.
 */
#include "game/ui/upgrade_tabs.h"

#include "engine/log.h"
#include "engine/ui/image.h"
#include "game/feedback/ui_feedback.h"
#include "game/ui/tab_image_handler.h"

void UpgradeTabs::Start() { Apply(); }

void UpgradeTabs::Open(int32_t tab) {
  if (tab < 0 || tab >= static_cast<int32_t>(panels.size())) {
    engine::Log::Warning("UpgradeTabs: no tab ", tab);
    return;
  }
  if (open_ == tab) return;
  const bool wasClosed = open_ < 0;
  open_ = tab;
  // Only going from closed to open pops; moving from panel 0 to 2 gives just the haptic.
  if (wasClosed) UiFeedback::PlaySound(UiFeedback::Sound::DialogPopUp);
  UiFeedback::SelectionHaptic();
  Apply();
}

void UpgradeTabs::Toggle(int32_t tab) {
  if (open_ == tab)
    Close();
  else
    Open(tab);
}

void UpgradeTabs::Close() {
  if (open_ < 0) return;
  open_ = -1;
  UiFeedback::PlaySound(UiFeedback::Sound::DialogClose);
  Apply();
}

void UpgradeTabs::Apply() {
  // At -1 no index matches, so the panels go off and the tabs turn idle.
  for (size_t i = 0; i < panels.size(); ++i)
    if (engine::GameObject* p = panels[i].Get()) p->SetActive(static_cast<int32_t>(i) == open_);
  if (engine::GameObject* s = sheet.Get()) s->SetActive(open_ >= 0);
  TabImageHandler* handler = tabs.Get();
  if (!handler) return;
  const std::array<engine::Image*, 3> images = {handler->stationTab.Get(), handler->busTab.Get(),
                                                handler->crowdTab.Get()};
  for (size_t i = 0; i < images.size(); ++i)
    if (images[i]) images[i]->color = static_cast<int32_t>(i) == open_ ? activeTabColor : idleTabColor;
}
