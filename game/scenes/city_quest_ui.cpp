/*
 * Fills the quests and map dialogs and sets up the quest manager. Quest rows are built under
 * agreed names, and WireQuestManager later finds them by those names and stores them in the
 * manager; this happens in whichever of BuildQuestPanelContents and AddQuestSystems runs second,
 * so either order works. Map rows are different: each carries its own LocationRowHandler, which
 * receives its parts directly. That handler also gets a callback that plays a full-screen
 * celebration before the bought city is loaded.
 */
#include "game/scenes/city_quest_ui.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "engine/localization.h"
#include "engine/localization/localized_text.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/core/default_game_data.h"
#include "game/core/live_game_data.h"
#include "game/core/new_city_model.h"
#include "game/core/new_game_data_model.h"
#include "game/progression/location_row_handler.h"
#include "game/progression/quest_data.h"
#include "game/progression/quest_manager.h"
#include "game/scenes/city_ui_widgets.h"
#include "game/ui/buy_button.h"
#include "game/ui/pop_in.h"

using engine::Color;
using engine::GameObject;
using engine::Text;
using engine::Vec2;
using namespace city_ui;

namespace {

constexpr const char* kQuestsPanel = "QuestsPanel";
constexpr const char* kQuestRowPrefix = "QuestLine";
// Also the length of kPinColors, so a further city needs a further colour. The map gets this many
// rows even if the catalogue is shorter.
constexpr int kCityCount = 9;
// Three rows, two gaps of 24 and the top padding of 20 take 1028 in height.
constexpr float kQuestRowHeight = 320;
// Nine rows, eight gaps of 10 and the top padding of 6 take 1130 in height, so a taller row has to
// be checked against the dialog.
constexpr float kCityRowHeight = 116;
// Claimed quests a city asks for before it is offered: ten more for each
// city further on, one city's worth of the first quest line.
constexpr int kQuestsPerCity = 10;

// Any object below `root` (itself included) named `name`, active or not.
GameObject* Descendant(GameObject* root, std::string_view name) {
  if (!root) return nullptr;
  if (root->name == name) return root;
  // Depth first, and the first match wins: where a name occurs twice, the one in the earlier
  // branch is returned.
  for (engine::Transform* child : root->transform().children())
    if (GameObject* found = Descendant(child->gameObject(), name)) return found;
  return nullptr;
}

// Null when the object is missing or lacks the component. Only the first object of that name is
// asked, even if a later one has the component.
template <class T>
T* DescendantComponent(GameObject* root, std::string_view name) {
  GameObject* o = Descendant(root, name);
  return o ? o->GetComponent<T>() : nullptr;
}

// The content area of a dialog frame, or the panel itself when it has none.
GameObject* ContentOf(GameObject* panel) {
  // Content is looked for only inside the window, so an object of the same name elsewhere in the
  // panel is not taken by mistake.
  GameObject* window = Descendant(panel, "Window");
  GameObject* content = window ? Descendant(window, "Content") : nullptr;
  return content ? content : panel;
}

std::string Suffixed(const char* field, int line) {
  return line == 0 ? std::string(field) : std::string(field) + std::to_string(line + 1);
}

// ------------------------------------------------------------------ quests

struct LineLook {
  const char* icon;
  Color color;
};
// Indexed by line number, so it needs an entry for each row that BuildQuestPanelContents makes.
constexpr LineLook kLines[] = {{"home", colors::kBlue}, {"bus", colors::kOrange}, {"person", colors::kGreen}};

// Maps the zero-based line to the manager's separate claim methods; any other number does nothing.
// The manager is looked up at the tap, so the rows may be built before it exists.
void ClaimLine(int line) {
  QuestManager* manager = QuestManager::instance.Get();
  if (!manager) return;
  if (line == 0) manager->ClaimReward();
  if (line == 1) manager->ClaimReward2();
  if (line == 2) manager->ClaimReward3();
}

// One line's card: icon, title and description on the left, the reward top
// right, the progress bar with its count along the bottom, and the claim
// button over the reward's corner once the quest is complete.
void QuestRow(GameObject* list, int line) {
  const LineLook& look = kLines[line];
  // Row names count from 1; FilledQuestsPanel takes "QuestLine1" as the sign that the rows are
  // there.
  GameObject* card =
      Node(list, {kQuestRowPrefix + std::to_string(line + 1), {0, 1}, {1, 1}, {0, 0}, {0, kQuestRowHeight}});
  Picture(card, "rounded", colors::kCard, 40);
  GameObject* iconBack = Node(card, {"IconBack", {0, 1}, {0, 1}, {100, -100}, {130, 130}});
  Picture(iconBack, "circle", look.color);
  Picture(Node(iconBack, {"Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {78, 78}}), look.icon, Color::White());

  // Stretched with the card, with 200 left free for the icon and 240 on the right for the reward.
  GameObject* title = Node(card, {Suffixed("TMP_Header", line), {0, 1}, {1, 1}, {-20, -62}, {-440, 64}});
  // A starting text only; the label is one of those handed to the quest manager.
  TermLabel(title, "quest_1_1_header", {.size = 46, .color = colors::kInk, .align = Text::Align::Left});
  GameObject* desc = Node(card, {Suffixed("TMP_Description", line), {0, 1}, {1, 1}, {-20, -142}, {-440, 90}});
  engine::LocalizedText* description = TermLabel(
      desc, "quest_1_1_desc", {.size = 34, .color = colors::kMuted, .bold = false, .align = Text::Align::Left});
  description->GetComponent<Text>()->wrap = true;

  Picture(Node(card, {"RewardBack", {1, 1}, {1, 1}, {-130, -62}, {220, 76}}), "pill", Color::Rgb(0x9b51e0, 0.14f));
  GameObject* reward = Node(card, {Suffixed("TMP_Reward", line), {1, 1}, {1, 1}, {-130, -62}, {220, 70}});
  Label(reward, "<sprite=1> 10", {.size = 44, .color = colors::kPurple});

  // Ends 320 short of the card's right edge, which keeps the lower right corner free for the claim
  // button.
  GameObject* bar = Node(card, {Suffixed("Progress", line), {0, 0}, {1, 0}, {-150, 70}, {-340, 56}});
  Picture(bar, "pill", Color::Rgb(0x22314a, 0.12f));
  // Starts with no width and its pivot on the left edge, so the bar grows to the right from empty.
  GameObject* fill = Node(bar, {"Fill", {0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0.5f}});
  Picture(fill, "pill", colors::kGreen);
  auto* slider = bar->AddComponent<engine::Slider>();
  slider->fillRect = fill->GetComponent<engine::RectTransform>();
  slider->interactable = false;  // it shows progress; it takes no input
  slider->disabledColor = Color::White();
  Label(FillNode(bar, Suffixed("TMP_Progress", line)), "0/0", {.size = 34, .color = colors::kInk, .shadow = false});

  GameObject* claim = ColorButton(
      card, {Suffixed("ClaimButton", line), {1, 0}, {1, 0}, {-135, 70}, {220, 100}}, colors::kGreen,
      [line] { ClaimLine(line); }, "rounded", 32);
  TermLabel(FillNode(claim, "Label", 8), "ui_claim", {.size = 46, .color = Color::White(), .shadow = true});
  // Built hidden; the manager gets the object itself and not its button component, so it can show
  // and hide the whole button.
  claim->SetActive(false);
}

// Collects the parts of all three rows by name. The search also reaches inactive objects, which
// matters because the claim buttons are hidden at this point. A name that is not found leaves a
// null in the manager without any message.
void WireQuestManager(QuestManager& m, GameObject* panel) {
  using engine::LocalizedText;
  using engine::Slider;
  m.TMP_Header = DescendantComponent<LocalizedText>(panel, "TMP_Header");
  m.TMP_Header2 = DescendantComponent<LocalizedText>(panel, "TMP_Header2");
  m.TMP_Header3 = DescendantComponent<LocalizedText>(panel, "TMP_Header3");
  m.TMP_Description = DescendantComponent<LocalizedText>(panel, "TMP_Description");
  m.TMP_Description2 = DescendantComponent<LocalizedText>(panel, "TMP_Description2");
  m.TMP_Description3 = DescendantComponent<LocalizedText>(panel, "TMP_Description3");
  m.TMP_Progress = DescendantComponent<Text>(panel, "TMP_Progress");
  m.TMP_Progress2 = DescendantComponent<Text>(panel, "TMP_Progress2");
  m.TMP_Progress3 = DescendantComponent<Text>(panel, "TMP_Progress3");
  m.TMP_Reward = DescendantComponent<Text>(panel, "TMP_Reward");
  m.TMP_Reward2 = DescendantComponent<Text>(panel, "TMP_Reward2");
  m.TMP_Reward3 = DescendantComponent<Text>(panel, "TMP_Reward3");
  m.Progress = DescendantComponent<Slider>(panel, "Progress");
  m.Progress2 = DescendantComponent<Slider>(panel, "Progress2");
  m.Progress3 = DescendantComponent<Slider>(panel, "Progress3");
  m.ClaimButton = Descendant(panel, "ClaimButton");
  m.ClaimButton2 = Descendant(panel, "ClaimButton2");
  m.ClaimButton3 = Descendant(panel, "ClaimButton3");
}

// The quests panel, but only once its rows are built. An empty panel counts as none, so the
// manager is not wired to nulls; the row builder does the wiring later.
GameObject* FilledQuestsPanel() {
  GameObject* panel = GameObject::FindIncludingInactive(kQuestsPanel);
  return panel && Descendant(panel, std::string(kQuestRowPrefix) + "1") ? panel : nullptr;
}

// The quests button of the main screen carries the tracker's badge.
GameObject* QuestsBadge() {
  GameObject* button = GameObject::FindIncludingInactive("QuestsButton");
  if (!button) return nullptr;
  // An existing badge is used again, so the button does not end up with two.
  if (GameObject* badge = Descendant(button, "NotificationBadge")) return badge;
  return Badge(button, "NotificationBadge");
}

// ------------------------------------------------------------------ map

constexpr Color kPinColors[kCityCount] = {colors::kGreen,  colors::kBlue,   colors::kRed,
                                          colors::kNavy,   colors::kGold,   colors::kSky,
                                          colors::kOrange, colors::kPurple, colors::kGreenDark};

// Between buying a city and the load into it: stars burst around the new
// city's name for a moment. It covers the whole screen, so nothing else is
// tapped meanwhile, and it runs in real time, so a paused game clock does
// not hold the player here.
constexpr float kCelebrationSeconds = 2.2f;

// Shows the celebration for city `id` and runs `load` when it is over. An id outside the table
// still works: it gets the first pin colour and the fallback name, so the load goes ahead.
void CelebrateCity(int32_t id, const std::function<void()>& load) {
  GameObject* root = GameObject::Create("CityCelebration");
  root->AddComponent<engine::RectTransform>();
  root->AddComponent<engine::Canvas>()->sortingOrder = 40;
  GameObject* overlay = FillNode(root, "Backdrop");
  Picture(overlay, "rect", Color::Rgb(0x0a1424, 0.94f))->raycastTarget = true;
  GameObject* glow = Node(overlay, {"Glow", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {720, 720}});
  Picture(glow, "glow", Color::Rgb(0xffe27a, 0.9f));
  GameObject* pin = Node(overlay, {"Pin", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {260, 260}});
  Picture(pin, "circle", kPinColors[id >= 0 && id < kCityCount ? id : 0]);
  Picture(Node(pin, {"Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 150}}), "home", Color::White());
  pin->AddComponent<PopIn>()->startScale = 0.3f;
  for (int i = 0; i < 8; ++i) {
    // An eighth of a turn per star, on a circle of radius 300 around the pin at height 120: star 0
    // stands at (300, 120), star 2 at (0, 420).
    const float angle = static_cast<float>(i) * 0.785398f;
    const Vec2 at{std::cos(angle) * 300.0f, 120 + std::sin(angle) * 300.0f};
    GameObject* star = Node(overlay, {"Star" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f}, at, {90, 90}});
    Picture(star, "star", colors::kGold);
    star->transform().localScale = engine::Vec3{0, 0, 0};
    // Each star starts 0.08 s after the one before. The last begins at 0.56 s and is full size at
    // 0.91 s, well before the load at 2.2 s.
    engine::Tween::Scale(star->transform(), 1.0f, 0.35f).SetDelay(0.08f * static_cast<float>(i)).SetRealTime();
  }
  // The live data may be absent or hold fewer cities, so both are checked before the city's key is
  // read.
  const NewGameDataModel* data = LiveGameData::Get();
  const std::string key = data && id >= 0 && static_cast<size_t>(id) < data->Cities.size()
                              ? data->Cities[static_cast<size_t>(id)]->Key
                              : std::string("city_rio");
  GameObject* title = Node(overlay, {"CelebrationTitle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {960, 140}});
  TermLabel(title, "ui_city_unlocked", {.size = 76, .color = Color::White(), .shadow = true},
            {{"CITY", engine::Localization::Translate(key)}});
  title->AddComponent<PopIn>();
  // Set up last, so the screen is complete before the countdown to the load begins.
  engine::Tween::Call(kCelebrationSeconds, load, root).SetRealTime();
}

// One city: a pin with the city's picture, its name and earnings, and on
// the right the sold badge or the buy button.
void CityRow(GameObject* list, int id, const NewCityModel* city) {
  // Builds one row and fills its LocationRowHandler. `id` must be 0 to kCityCount - 1, as it
  // indexes the pin colours unchecked; `city` may be null, and the row then uses a fallback name.
  GameObject* card = Node(list, {"LocationRow" + std::to_string(id), {0, 1}, {1, 1}, {0, 0}, {0, kCityRowHeight}});
  Picture(card, "rounded", colors::kCard, 36);
  GameObject* pin = Node(card, {"Pin", {0, 0.5f}, {0, 0.5f}, {70, 0}, {92, 92}});
  Picture(pin, "circle", kPinColors[id]);
  GameObject* icon = Node(pin, {"icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {56, 56}});
  engine::Image* picture = Picture(icon, "home", Color::White());

  // Points into the catalogue's own string, which lives only as long as BuildMapPanelContents
  // runs.
  const char* key = city ? city->Key.c_str() : "city_rio";
  GameObject* name = Node(card, {"NameText", {0, 0.5f}, {1, 0.5f}, {-60, 22}, {-420, 56}});
  engine::LocalizedText* nameText =
      TermLabel(name, key, {.size = 44, .color = colors::kInk, .align = Text::Align::Left});
  nameText->SetTerm(key);
  GameObject* earnings = Node(card, {"EarningsText", {0, 0.5f}, {1, 0.5f}, {-60, -28}, {-420, 44}});
  engine::LocalizedText* earningsParams =
      TermLabel(earnings, "ui_city_earnings",
                {.size = 32, .color = colors::kMuted, .bold = false, .align = Text::Align::Left}, {{"VALUE", "1"}});

  // The sold badge, the current-city badge and the buy button share the right end of the row and
  // would overlap, so at most one should show at a time. All three start hidden.
  GameObject* sold = Node(card, {"SoldBadge", {1, 0.5f}, {1, 0.5f}, {-80, 0}, {84, 84}});
  Picture(sold, "circle", colors::kGreen);
  Picture(Node(sold, {"Check", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {52, 52}}), "check", Color::White());
  sold->SetActive(false);
  // "You are here" on the row of the city the player is in.
  GameObject* current = Node(card, {"CurrentCityBadge", {1, 0.5f}, {1, 0.5f}, {-165, 0}, {300, 84}});
  Picture(current, "pill", colors::kBlue);
  TermLabel(FillNode(current, "Label", 8), "ui_current_city", {.size = 34, .color = Color::White(), .shadow = true});
  current->SetActive(false);

  // Added before the buy button, whose tap handler calls it. The bare pointer is enough there,
  // since the button is a child of the card that carries the row.
  auto* row = card->AddComponent<LocationRowHandler>();
  BuyButton* buy =
      MakeBuyButton(card, {"BuyLocationButton" + std::to_string(id), {1, 0.5f}, {1, 0.5f}, {-165, 0}, {300, 104}},
                    [row] { row->BuyLocation(); });
  // "Unlock" over the price: the price label moves to the lower part.
  if (engine::Text* price = buy->_text.Get()) {
    price->fontSize = 40;
    price->minFontSize = 24;
    // The price keeps the lower 64 percent of the button and "Unlock" takes the top 40; the small
    // insets of both labels make up for the overlap.
    price->GetComponent<engine::RectTransform>()->Anchor({0, 0}, {1, 0.64f}).sizeDelta = {-20, -6};
  }
  GameObject* unlock = Node(buy->gameObject(), {"UnlockLabel", {0, 0.6f}, {1, 1}, {0, -2}, {-20, -4}});
  TermLabel(unlock, "ui_unlock", {.size = 28, .color = Color::White(), .shadow = true});
  buy->gameObject()->SetActive(false);  // shown by the row once enough quests are claimed

  row->Id = id;
  row->SoldBadge = sold;
  row->icon = picture;
  row->NameText = nameText;
  // The row gets both the text and its localized wrapper, which carries the VALUE parameter.
  row->EarningsText = earnings->GetComponent<Text>();
  row->EarningsTextParams = earningsParams;
  row->_buyButton = buy;
  // City 0 asks for no quests, city 1 for 10 and city 8 for 80.
  row->TargetTotalQuestCount = kQuestsPerCity * id;
  row->CurrentBadge = current;
  // The row passes the load on instead of running it itself, so the load waits until the
  // celebration has ended.
  row->celebrate = [](int32_t cityId, std::function<void()> load) { CelebrateCity(cityId, load); };
}

}  // namespace

// Adds the three quest rows to the dialog. Call it once per panel, as it does not look for rows
// that are already there.
void BuildQuestPanelContents(GameObject* questPanel) {
  if (!questPanel) {
    engine::Log::Error("quests: no quests panel; the quests stay without a view");
    return;
  }
  GameObject* content = ContentOf(questPanel);
  GameObject* list = FillNode(content, "QuestLines");
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 24;
  layout->paddingTop = 20;
  for (int line = 0; line < 3; ++line) QuestRow(list, line);
  // Covers the case where the manager came first; otherwise AddQuestSystems finds these rows and
  // wires them.
  if (QuestManager* manager = QuestManager::instance.Get()) WireQuestManager(*manager, questPanel);
}

// Adds a row for each city to the map dialog. Without a panel it logs an error and builds nothing.
void BuildMapPanelContents(GameObject* mapPanel) {
  if (!mapPanel) {
    engine::Log::Error("city map: no map panel; no city can be bought");
    return;
  }
  GameObject* content = ContentOf(mapPanel);
  GameObject* list = FillNode(content, "LocationRows");
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 10;
  layout->paddingTop = 6;
  // The catalogue names the cities; the rows read the live state whenever
  // the map opens.
  const auto catalogue = DefaultGameData::Create(DefaultGameData::Translator{});
  for (int id = 0; id < kCityCount; ++id) {
    // Past the end of the catalogue the row gets a null city. The pointer is only borrowed, since
    // the catalogue owns its cities and goes away when this function returns.
    const NewCityModel* city =
        static_cast<size_t>(id) < catalogue->Cities.size() ? catalogue->Cities[static_cast<size_t>(id)].get() : nullptr;
    CityRow(list, id, city);
  }
}

// Creates the quest manager, with its QuestData on the same object. The data goes on first, so it
// is already there when the manager is added. The argument is not used.
void AddQuestSystems(int) {
  GameObject* o = GameObject::Create("QuestManager");
  o->AddComponent<QuestData>();
  auto* manager = o->AddComponent<QuestManager>();
  manager->NotificationBadge = QuestsBadge();
  // Wires the rows if they are built already; if not, BuildQuestPanelContents does it when it
  // finds the manager.
  if (GameObject* panel = FilledQuestsPanel()) WireQuestManager(*manager, panel);
}
