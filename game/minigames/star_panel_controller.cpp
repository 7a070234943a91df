/*
 * Runs a timed round and pays out its stars. DOReset refills the time and slides the panel in, the
 * end of that slide calls DOStart, and from then on Update lowers the time, the multiplier and the
 * pictures together. DOEnd stops the count and, for a right answer, adds the multiplier to the
 * pending total before the stars fly. CreateStars, MoveStars and DestroyStars follow one another,
 * the last by timer, and the counter is told to update when they are gone.
 */
#include "game/minigames/star_panel_controller.h"

#include <algorithm>
#include <cstdio>

#include "engine/engine.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/minigames/total_star_panel_controller.h"

void StarPanelController::Awake() {
  instance = this;
  failureTimerOn = false;
  failureTimerTime = 0.0f;
  started = false;
  if (engine::GameObject* end = EndGamePanel.Get()) end->SetActive(false);
  // Parked at the upper anchor, so that the first DOReset has a distance to slide.
  engine::RectTransform* panel = middlePanel.Get();
  engine::RectTransform* up = middlePanelUpPos.Get();
  if (panel && up) panel->SetAnchoredPosition(up->anchoredPosition());
}

void StarPanelController::Start() {
  if (engine::GameObject* end = EndGamePanel.Get()) end->SetActive(false);
  if (TotalStarPanelController* total = TotalStarPanelController::instance.Get()) total->DOUpdate();
}

void StarPanelController::OnDestroy() {
  // Another panel may have registered itself by now; only this one's own entry is cleared.
  if (instance == this) instance.Clear();
}

void StarPanelController::SlidePanelTo(engine::RectTransform* anchor, bool startWhenThere) {
  engine::RectTransform* panel = middlePanel.Get();
  if (!panel || !anchor) {
    // Without a panel there is nothing to wait for: the round still runs.
    if (startWhenThere) Invoke("DOStart", kSlideSeconds, [this] { DOStart(); });
    return;
  }
  // A slide still running is dropped where it stands, not finished, and the new one starts from
  // the present position, so turning round midway makes no jump.
  engine::Tween::Kill(*panel->gameObject(), false, engine::TweenKind::Value);
  const engine::Vec2 from = panel->anchoredPosition();
  const engine::Vec2 to = anchor->anchoredPosition();
  // The callbacks run over later frames and may find the panel or this component gone, so they
  // hold handles and look them up on each call.
  engine::Ref<engine::RectTransform> panelRef(panel);
  auto tween = engine::Tween::Value(
      engine::Vec3{from.x, from.y, 0}, engine::Vec3{to.x, to.y, 0}, kSlideSeconds,
      [panelRef](engine::Vec3 p) {
        if (engine::RectTransform* rt = panelRef.Get()) rt->SetAnchoredPosition({p.x, p.y});
      },
      panel->gameObject());
  if (startWhenThere) {
    engine::Ref<StarPanelController> self(this);
    tween.OnComplete([self] {
      if (StarPanelController* s = self.Get()) s->DOStart();
    });
  }
}

void StarPanelController::DOReset() {
  failureTimerOn = false;
  SlidePanelTo(middlePanelNormalPos.Get(), true);
  currentStarMultiplier = 3;
  if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(1.0f);
  if (engine::Image* star = leftStarChild.Get()) star->fillAmount = 1.0f;
  if (engine::Image* star = rightStarChild.Get()) star->fillAmount = 1.0f;
  // The time is full from here on but does not run until DOStart sets started.
  leftTime = totalTime;
  ShowLeftTime();
}

void StarPanelController::DOStart() {
  started = true;
  failureTimerOn = false;
}

void StarPanelController::ShowLeftTime() {
  engine::Text* label = timeLeft.Get();
  if (!label) return;
  char buffer[32];
  // Rounds to whole seconds: 13.6 shows as 14, and 0.4 already shows as 0 while time is still
  // left.
  std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(leftTime));
  label->text = buffer;
}

void StarPanelController::Update() {
  if (!started) return;
  leftTime -= engine::Time::unscaledDeltaTime();
  // A zero or broken round length counts as run out rather than dividing by it.
  float r = totalTime > 0.0f ? leftTime / totalTime : 0.0f;
  // Written as a negated test so that a NaN, which fails any comparison, also becomes 0.
  if (!(r > 0.0f)) r = 0.0f;
  if (r <= 0.0f) {
    currentStarMultiplier = 1;
    leftTime = 0.0f;
    // The time is stamped once, on the first frame of the run-out. Stamping it every frame would
    // keep moving it forward, and the grace period TicketManager measures from it would never
    // pass.
    if (!failureTimerOn) {
      failureTimerTime = static_cast<float>(engine::Time::unscaledTime());
      failureTimerOn = true;
    }
  } else if (r <= 0.5f) {
    currentStarMultiplier = 2;
  }
  // Each star stands for half the round, the right one emptying first: at r = 0.75 it is (0.75 -
  // 0.5) * 2 = 0.5 full, and at r = 0.25 the left one is 0.5 full.
  if (r >= 0.5f) {
    if (engine::Image* star = rightStarChild.Get()) star->fillAmount = (r - 0.5f) * 2.0f;
  } else if (engine::Image* star = leftStarChild.Get()) {
    star->fillAmount = r * 2.0f;
  }
  if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(r);
  ShowLeftTime();
}

void StarPanelController::DOEnd(bool isTrueAnswer) {
  failureTimerOn = false;
  started = false;
  SlidePanelTo(middlePanelUpPos.Get(), false);
  if (!isTrueAnswer) return;
  // Added before CreateStars, which may update the counter at once. A second call with true would
  // add the multiplier again.
  TotalStarPanelController::currentLevelSecretStarAmount += currentStarMultiplier;
  CreateStars();
}

void StarPanelController::EndGamePanelOpener() {
  if (engine::GameObject* end = EndGamePanel.Get()) end->SetActive(true);
}

void StarPanelController::CreateStars() {
  // Stars of an earlier answer still in the air go at once, and their stars
  // (this answer's with them) are banked now.
  if (!starIcons.empty()) DestroyStars();
  engine::RectTransform* spawn = starSpawnTransform.Get();
  if (!spawn) return;
  engine::Transform* parent = spawn->transform().parent();
  // A fresh draw before each further star; making stops once the count
  // reaches the latest draw, so 3 to 9 stars appear.
  int made = 0;
  int goal = engine::Random::Range(3, 10);
  while (made < goal) {
    engine::GameObject* star = engine::GameObject::Create("FlyingStar", parent);
    auto* rt = star->AddComponent<engine::RectTransform>();
    // With the spawn point's anchors and pivot, an anchored position means the same place for the
    // star as for the spawn point; MoveStars relies on this for both ends of the flight.
    rt->anchorMin = spawn->anchorMin;
    rt->anchorMax = spawn->anchorMax;
    rt->pivot = spawn->pivot;
    rt->sizeDelta = spawn->sizeDelta;
    rt->SetAnchoredPosition(spawn->anchoredPosition());
    star->transform().localScale = spawn->transform().localScale * 1.25f;
    auto* image = star->AddComponent<engine::Image>();
    image->sprite = starSprite;
    image->raycastTarget = false;
    image->rotation = static_cast<float>(engine::Random::Range(0, 180));
    starIcons.emplace_back(star);
    ++made;
    // Example: a first draw of 5 makes one star, a draw of 8 allows a second, a draw of 3 a third;
    // then 3 < 3 fails and three stars fly.
    if (made < goal) goal = engine::Random::Range(3, 10);
  }
  MoveStars();
}

void StarPanelController::MoveStars() {
  engine::RectTransform* spawn = starSpawnTransform.Get();
  engine::RectTransform* target = starTargetTransform.Get();
  if (spawn && target) {
    const engine::Vec2 from = spawn->anchoredPosition();
    const engine::Vec2 to = spawn->AnchoredPositionFor(target->canvasPivot());
    for (auto& ref : starIcons) {
      engine::GameObject* star = ref.Get();
      if (!star) continue;
      engine::Ref<engine::RectTransform> rt(star->GetComponent<engine::RectTransform>());
      // The longest flight, 1.25 s, must stay below kStarsLifetime, or stars would vanish before
      // they land.
      engine::Tween::Value(
          engine::Vec3{from.x, from.y, 0}, engine::Vec3{to.x, to.y, 0}, engine::Random::Range(0.75f, 1.25f),
          [rt](engine::Vec3 p) {
            if (engine::RectTransform* r = rt.Get()) r->SetAnchoredPosition({p.x, p.y});
          },
          star);
      engine::Tween::Scale(star->transform(), 0.5f, 1.25f);
    }
  }
  // Set even when there is no target, so the stars are still removed and the counter still
  // updated.
  Invoke("DestroyStars", kStarsLifetime, [this] { DestroyStars(); });
}

void StarPanelController::DestroyStars() {
  // On an early call from CreateStars the older timer is still pending and would otherwise remove
  // the new stars too soon.
  CancelInvoke("DestroyStars");
  for (auto& ref : starIcons)
    if (engine::GameObject* star = ref.Get()) engine::Destroy(star);
  starIcons.clear();
  if (TotalStarPanelController* total = TotalStarPanelController::instance.Get()) total->DOUpdate();
}
