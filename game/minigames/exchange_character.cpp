/*
 * Plays one customer's visit as a chain of delayed calls and tween completions, each step starting
 * the next. CreateCharacter leads through MoveCharacter and AtCounter to ExtendToMoney, where the
 * chain pauses until TakeMoney is called. From there it goes on by itself through TurnAndLeave to
 * End, which reports the result. The amounts and the status live in static members of
 * ExchangeManager, shared with the desk.
 */
#include "game/minigames/exchange_character.h"

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "game/minigames/exchange_drawer_money.h"
#include "game/minigames/exchange_easy_controller.h"
#include "game/minigames/exchange_game_status.h"
#include "game/minigames/exchange_manager.h"
#include "game/minigames/exchange_money.h"
#include "game/minigames/exchange_office.h"
#include "game/minigames/exchange_tutorial_controller.h"
#include "game/minigames/star_panel_controller.h"

namespace {
engine::Ref<ExchangeCharacter>& CurrentRef() {
  static engine::Ref<ExchangeCharacter> current;
  return current;
}
constexpr float kTakeAfter = 0.55f;
constexpr float kToHandSeconds = 0.15f;
constexpr float kPileGoneAfter = 0.1f;
constexpr float kDestroyAfter = 0.2f;
constexpr int32_t kMinAmount = 150, kMaxAmount = 299, kTutorialAmount = 151;
}  // namespace

ExchangeCharacter* ExchangeCharacter::Current() { return CurrentRef().Get(); }

void ExchangeCharacter::OnEnable() {
  transform().SetEulerAngles({0, -90, 0});
  engine::Vec3 p = transform().position();
  p.y = 0;
  transform().SetPosition(p);
}

// A clone starts out with the template's references. Mapping them to the clone's own objects keeps
// it from switching the template's skins or placing notes in the template's hand.
void ExchangeCharacter::OnCloned(const engine::CloneMap& map) {
  handTransform = engine::Ref<engine::GameObject>(map.Map(handTransform.Get()));
  for (auto& s : skins) s = engine::Ref<engine::GameObject>(map.Map(s.Get()));
}

engine::Animator* ExchangeCharacter::Anim() const {
  return gameObject()->GetComponentInChildren<engine::Animator>(true);
}

// Despite its name, Character_WalkSpeed is used as a duration, so a larger value or multiplier
// makes the customer slower: a multiplier of 2 doubles the time.
float ExchangeCharacter::WalkSeconds() const {
  return ExchangeEasyController::Get().Character_WalkSpeed * moveSpeedMultiplier;
}
float ExchangeCharacter::TurnSeconds() const {
  return ExchangeEasyController::Get().Character_WalkSpeed * rotateSpeedMultiplier;
}

void ExchangeCharacter::ChangeAnimation(int preset) {
  engine::Animator* a = Anim();
  if (!a) return;
  switch (preset) {
    case 0:
      a->SetBool("walk", false);
      break;
    case 1:
      a->SetBool("walk", true);
      break;
    case 2:
      a->SetBool("walk", false);
      a->SetTrigger("giveMoney");
      break;
    case 3:
      a->SetBool("walk", false);
      // The variant, 0 to 4, is set before the trigger so that it is already in place when the
      // trigger is handled.
      a->SetInteger("waitIdle", engine::Random::Range(0, 5));
      a->SetTrigger("waitTrigger");
      break;
    default:
      break;
  }
}

// Registers this customer as the current one and leaves exactly one of the valid skins visible,
// hiding the rest whatever state the template had.
void ExchangeCharacter::CreateCharacter() {
  CurrentRef() = engine::Ref<ExchangeCharacter>(this);
  if (!skins.empty()) {
    const int pick = engine::Random::Range(0, static_cast<int>(skins.size()));
    for (size_t i = 0; i < skins.size(); ++i)
      if (engine::GameObject* s = skins[i].Get()) s->SetActive(static_cast<int>(i) == pick);
  }
  ChangeAnimation(0);
  Invoke("MoveCharacter", ExchangeEasyController::Get().Character_WaitTimeBeforeWalk, [this] { MoveCharacter(); });
}

// Runs three times, with animatorCounter choosing the step. If a walk takes 2 seconds, step 0
// starts it, the delayed call at 1 second makes the turn of step 1, and the tween's end at 2
// seconds starts step 2. The counter has to begin at 0, and an extra call would shift the later
// steps.
void ExchangeCharacter::MoveCharacter() {
  ExchangeManager::gameStatus = GameStatus::CustomerComing;
  ExchangeOffice* office = ExchangeOffice::instance.Get();
  const int32_t step = animatorCounter++;
  if (!office) return;
  // Tween callbacks go through this handle and test it, so a customer that is gone by then is not
  // called.
  engine::Ref<ExchangeCharacter> self(this);
  auto flat = [this](engine::Vec3 p) { return engine::Vec3{p.x, transform().position().y, p.z}; };
  switch (step) {
    case 0:
      ChangeAnimation(1);
      engine::Tween::Move(transform(), flat(ExchangeOffice::PositionOf(office->characterOnDoorTransform)),
                          WalkSeconds())
          .SetEase(engine::Ease::Linear)
          .OnComplete([self] {
            if (self) self->MoveCharacter();
          });
      Invoke("MoveCharacterHalf", WalkSeconds() * 0.5f, [this] { MoveCharacter(); });
      return;
    case 1: {
      const float h = ExchangeOffice::PositionOf(office->characterWalkTargetTransform).y;
      engine::Tween::Rotate(transform(), {0, h, 0}, TurnSeconds());
      return;
    }
    case 2:
      engine::Tween::Move(transform(), flat(ExchangeOffice::PositionOf(office->characterWalkTargetTransform)),
                          WalkSeconds())
          .SetEase(engine::Ease::Linear)
          .OnComplete([self] {
            if (self) self->AtCounter();
          });
      return;
    default:
      return;
  }
}

void ExchangeCharacter::AtCounter() {
  if (StarPanelController* panel = StarPanelController::instance.Get()) panel->DOReset();
  ChangeAnimation(0);
  Invoke("ExtendToMoney", ExchangeEasyController::Get().Character_WaitTimeBeforeExtendMoney,
         [this] { ExtendToMoney(); });
}

// Returns the desk's templates, not copies, and the same template can appear several times;
// ExtendToMoney makes the copies. It also sets the amount the desk has to reach and the drawer's
// currency.
std::vector<engine::GameObject*> ExchangeCharacter::GetRandomMoney() {
  std::vector<engine::GameObject*> notes;
  ExchangeManager* desk = ExchangeManager::instance.Get();
  const int32_t amount =
      ExchangeTutorialController::tutorialOn ? kTutorialAmount : engine::Random::Range(kMinAmount, kMaxAmount + 1);
  ExchangeManager::neededTotalAmount = amount;
  moneyType = engine::Random::Range(0, 3);
  if (!desk) return notes;
  // Only denominations that fit the rest are drawn, so the notes sum to the
  // amount exactly; without a note of 1 that cannot work, and the fill stops.
  int32_t fits[ExchangeManager::kDenominations];
  int32_t sum = 0;
  while (sum < amount) {
    int n = 0;
    for (int slot = 0; slot < ExchangeManager::kDenominations; ++slot) {
      engine::GameObject* tpl = desk->NoteTemplate(moneyType, slot);
      auto* money = tpl ? tpl->GetComponent<ExchangeMoney>() : nullptr;
      // A note worth zero or less would let the loop run without getting nearer to the amount. Say
      // 151 is wanted and notes of 100 and 50 are drawn: 1 remains, and only a note of 1 still
      // fits.
      if (money && money->amount > 0 && money->amount <= amount - sum) fits[n++] = slot;
    }
    if (n == 0) {
      engine::Log::Warning("exchange desk: no note fits the remaining ", amount - sum, "; the pile is short");
      // The target drops to what is really handed over, so 150 out of 151 makes 150 the sum to
      // match; with no notes at all it becomes 1.
      ExchangeManager::neededTotalAmount = sum > 0 ? sum : 1;
      break;
    }
    engine::GameObject* tpl = desk->NoteTemplate(moneyType, fits[engine::Random::Range(0, n)]);
    notes.push_back(tpl);
    sum += tpl->GetComponent<ExchangeMoney>()->amount;
  }
  // Redraws until the drawer's currency differs from the customer's: type 1 leaves 0 or 2.
  int32_t drawer = moneyType;
  while (drawer == moneyType) drawer = engine::Random::Range(0, 3);
  ExchangeManager::selectedDrawerMoneyType = drawer;
  ExchangeDrawerMoney::ShowColor(drawer);
  return notes;
}

void ExchangeCharacter::ExtendToMoney() {
  ExchangeManager::gameStatus = GameStatus::HandingOverNotes;
  std::vector<engine::GameObject*> notes = GetRandomMoney();
  engine::GameObject* hand = handTransform.Get();
  for (size_t i = 0; i < notes.size(); ++i) {
    engine::GameObject* copy = engine::Instantiate(notes[i], hand ? &hand->transform() : nullptr);
    copy->name = "CustomerNote";
    copy->SetActive(true);
    // Each note lies 0.01 above the one before, so the third is raised by 0.02; GoToTable receives
    // the same height to keep the stack apart.
    const float up = 0.01f * static_cast<float>(i);
    copy->transform().SetPosition((hand ? hand->transform().position() : transform().position()) +
                                  engine::Vec3{0, up, 0});
    if (auto* money = copy->GetComponent<ExchangeMoney>()) money->GoToTable(up);
  }
  ChangeAnimation(2);
  Invoke("Wait", kGiveMoneySeconds, [this] {
    ChangeAnimation(3);
    if (ExchangeTutorialController::tutorialOn) ExchangeTutorialController::Check();
  });
}

// The hand reaches the pile after 0.55 seconds, and 0.25 seconds later the pile is destroyed and
// the result decided. The customer leaves 2.11 seconds after that if pleased, 3 seconds if not.
void ExchangeCharacter::TakeMoney() {
  if (left_) return;
  ChangeAnimation(2);
  Invoke("TakePile", kTakeAfter, [this] {
    engine::GameObject* pile = engine::GameObject::Find("GeriOdemeParent");
    engine::GameObject* hand = handTransform.Get();
    if (pile && hand) {
      engine::Tween::Move(pile->transform(), hand->transform().position(), kToHandSeconds);
      pile->transform().SetParent(&hand->transform());
    }
    Invoke("PileTaken", kToHandSeconds + kPileGoneAfter, [this] {
      if (engine::GameObject* p = engine::GameObject::Find("GeriOdemeParent")) engine::Destroy(p);
      // Only an exact sum wins; paying too much loses just like paying too little.
      win = ExchangeManager::totalAmount == ExchangeManager::neededTotalAmount;
      if (engine::Animator* a = Anim()) a->SetBool(win ? "sevin" : "uzul", true);
      Invoke("GeriDon", win ? kCheerSeconds : kSulkSeconds, [this] { TurnAndLeave(); });
    });
  });
}

// Works once and may come at any stage of the visit. CancelInvoke drops pending steps, and killing
// the tweens stops a walk towards the counter. If the payment was not judged yet, win is still
// false and End reports a loss.
void ExchangeCharacter::TurnAndLeave() {
  if (left_) return;
  left_ = true;
  CancelInvoke();
  ChangeAnimation(1);
  ExchangeOffice* office = ExchangeOffice::instance.Get();
  engine::Ref<ExchangeCharacter> self(this);
  engine::Tween::Kill(transform());
  engine::Tween::Rotate(transform(), {0, -180, 0}, TurnSeconds(), engine::RotateMode::Relative)
      .OnComplete([self, office] {
        ExchangeCharacter* c = self.Get();
        // The scene can change while the customer walks, so both the customer and the office are
        // tested before the captured office pointer is used.
        if (!c || !ExchangeOffice::instance) return;
        auto flat = [c](engine::Vec3 p) { return engine::Vec3{p.x, c->transform().position().y, p.z}; };
        c->Invoke("TurnOut", c->WalkSeconds() * 0.5f, [c] {
          engine::Tween::Rotate(c->transform(), {0, c->transform().eulerAngles().y + 90, 0}, c->TurnSeconds());
        });
        engine::Tween::Move(c->transform(), flat(ExchangeOffice::PositionOf(office->characterOnDoorTransform)),
                            c->WalkSeconds())
            .SetEase(engine::Ease::Linear)
            .OnComplete([self, office, flat] {
              ExchangeCharacter* c2 = self.Get();
              if (!c2 || !ExchangeOffice::instance) return;
              engine::Tween::Move(c2->transform(),
                                  flat(ExchangeOffice::PositionOf(office->characterWalkExitLastTransform)),
                                  c2->WalkSeconds())
                  .SetEase(engine::Ease::Linear)
                  .OnComplete([self] {
                    if (self) self->End();
                  });
            });
      });
}

void ExchangeCharacter::End() {
  // Cleared only if this customer is still the current one, and before the desk is told, so a
  // successor created during Win or Lose keeps its place.
  if (CurrentRef().Get() == this) CurrentRef().Reset();
  if (ExchangeManager* desk = ExchangeManager::instance.Get()) {
    if (win)
      desk->Win();
    else
      desk->Lose();
  }
  Invoke("Destroy", kDestroyAfter, [this] { engine::Destroy(gameObject()); });
}
