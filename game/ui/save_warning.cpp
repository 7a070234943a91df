/*
 * Polls the persistence service each frame and turns its answer into a panel and a message; having
 * no service counts as having no problem.
 */
#include "game/ui/save_warning.h"

#include "engine/localization/localized_text.h"
#include "game/persistence/persist_data.h"

void SaveWarning::Update() {
  PersistData* persist = PersistData::instance.Get();
  const PersistData::SaveProblem problem = persist ? persist->saveProblem() : PersistData::SaveProblem::None;
  const bool show = problem != PersistData::SaveProblem::None;
  // The last problem is remembered while the panel is hidden, so the term is set again only when a
  // different one appears.
  if (Message && show && shown_ != static_cast<int>(problem)) {
    Message->SetTerm(problem == PersistData::SaveProblem::FileUnreadable ? "ui_save_unreadable" : "ui_save_failed");
    shown_ = static_cast<int>(problem);
  }
  if (Panel && Panel->activeSelf() != show) Panel->SetActive(show);
}
