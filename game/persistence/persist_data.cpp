#include "game/persistence/persist_data.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/data_dir.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "game/core/date_time.h"
#include "game/core/default_game_data.h"
#include "game/core/game_handler.h"
#include "game/core/live_game_data.h"
#include "game/core/wallet_events.h"
#include "game/persistence/save_choice.h"
#include "game/persistence/save_dictionary.h"
#include "game/persistence/save_file.h"
#include "game/persistence/save_record_codec.h"
#include "game/persistence/save_writer.h"

PersistData::PersistData() = default;
PersistData::~PersistData() {
  if (isInstance_) LiveGameData::Set(nullptr);
}

std::shared_ptr<NewGameDataModel> PersistData::CreateDefaultGameData() { return DefaultGameData::Create(); }

void PersistData::SetGameData(std::shared_ptr<NewGameDataModel> data) {
  GameData = std::move(data);
  if (isInstance_) LiveGameData::Set(GameData.get());
}

void PersistData::Awake() {
  newSave = {};
  GameFilePath = engine::DataDir::Path() + "/userData";
  // What became of the saves of an earlier scene was that scene's to tell.
  (void)SaveWriter::Shared().TakeSaveOutcome();
  if (instance && instance.Get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  isInstance_ = true;
  // From now on the preference store is written by the save writer too, in
  // order with the saves and off the frame.
  engine::PlayerPrefs::SetFileWriter([](const std::string& path, std::string content) {
    SaveWriter::Shared().SubmitFile(path, std::move(content));
    return true;
  });
  LiveGameData::Set(GameData.get());
  reloadAsked_ = WalletEvents::OnReloadAsked.Connect([this] {
    readDic.clear();
    Load();
  });
  finishSavesAsked_ = WalletEvents::OnFinishSavesAsked.Connect([] { (void)WaitForSaves(); });
}

void PersistData::OnEnable() {
  if (isInstance_) Load();
}

void PersistData::Start() {
  if (!isInstance_) return;
  InvokeRepeating("Save", 8.0f, 8.0f, [this] { Save(); });
}

void PersistData::OnDisable() {
  if (isInstance_) Save();
}

void PersistData::OnDestroy() {
  if (!isInstance_) return;
  // The save of the disabling (a scene unloaded, the engine shut down) is on
  // disk before anything can read or remove the files.
  (void)WaitForSaves();
  // Without a persistence to wait for them, preference writes go to disk
  // at once again: a write queued now could still be in flight when the
  // next engine reads the store.
  engine::PlayerPrefs::SetFileWriter(nullptr);
  LiveGameData::Set(nullptr);
  reloadAsked_.Disconnect();
  finishSavesAsked_.Disconnect();
  isInstance_ = false;
}

void PersistData::OnApplicationQuit() {
  if (!isInstance_) return;
  Save();
  // The game does not end before its last save is on disk.
  (void)WaitForSaves();
  OnQuitSaved.Invoke();
}

// ------------------------------------------------------------------ load

void PersistData::Load() {
  if (!LoadFromFiles()) {
    SetGameData(CreateDefaultGameData());
    // A new game was never saved, so no time was spent away from it.
    GameData->TimeStamp = {};
  }
  ClampActiveCity();
  SettleOfflineTime();
  OnLoadDataComplete.Invoke();
}

bool PersistData::LoadFromFiles() {
  SaveChoice choice = SaveChoice::Make(SaveFilePath(), LegacyFilePath());
  // A file that is there but cannot be read may well be the player's whole
  // game: it stays where it is, and nothing this run plays is saved over it.
  unreadable_.clear();
  for (const SaveChoice::Unusable& file : choice.unreadable)
    unreadable_ += (unreadable_.empty() ? "" : "; ") + file.reason;
  if (!unreadable_.empty()) {
    engine::Log::Warning("save cannot be read (", unreadable_,
                         "); it is left in place and this game is not saved until it can be read");
    ReportSaveProblem(SaveProblem::FileUnreadable, unreadable_);
  } else if (saveProblem_ == SaveProblem::FileUnreadable) {
    ReportSaveProblem(SaveProblem::None, {});
  }
  if (!choice.repaired.empty()) {
    std::string names;
    for (const std::string& key : choice.repaired) names += (names.empty() ? "" : ", ") + key;
    engine::Log::Warning("save values out of range were brought into range: ", names);
  }
  // A file that cannot be used is kept aside, never overwritten; the choice
  // has already moved on to the next one.
  for (const SaveChoice::Unusable& file : choice.unusable) {
    auto aside = SaveFile::MoveAside(file.path);
    engine::Log::Warning("save ", file.path, " is not usable (", file.reason, "); kept as ",
                         aside ? aside.value() : std::string("(could not be moved)"));
  }
  switch (choice.source) {
    case SaveChoice::Source::None:
      return false;
    case SaveChoice::Source::Legacy:
      KeepConvertedLegacy(choice.path, *choice.GameData);
      break;
    case SaveChoice::Source::Save:
    case SaveChoice::Source::Backup:
      readDic = choice.record.dic;
      if (choice.ActiveQuest) engine::PlayerPrefs::SetInt("ActiveQuest", *choice.ActiveQuest);
      break;
  }
  SetGameData(choice.GameData);
  return true;
}

void PersistData::KeepConvertedLegacy(const std::string& legacyPath, const NewGameDataModel& data) {
  // The converted state is written as a current save before the old file
  // goes, so a failure here loses nothing: the old file stays for next time.
  SaveRecord record;
  record.TimeStamp = NetDateTime::FromDateTime(data.TimeStamp);
  record.dic = SaveDictionary::WriteDataToDictionary(data, data.CurrentGemBalance);
  engine::files::CreateDirectories(GameFilePath);
  SaveStatus written = SaveRecordCodec::WriteFile(SaveFilePath(), record);
  if (written) {
    engine::files::Remove(legacyPath);
  } else {
    engine::Log::Warning("converted legacy save not written (", written.message(), "); the old file is kept");
  }
}

void PersistData::SettleOfflineTime() {
  NewGameDataModel& data = *GameData;
  double a = DateTime::SecondsBetween(data.TimeStamp, DateTime::Now());
  // A save from the future (the clock moved back) counts as no time away, so
  // no boost grows and nothing negative is paid.
  if (!(a > 0)) a = 0;
  // A state never saved has no time stamp: nothing was away.
  if (data.TimeStamp.Ticks == 0) a = 0;
  const float b = static_cast<float>(a);

  if (a <= 600)
    engine::PlayerPrefs::SetFloat("TimeTravelCooldown", engine::PlayerPrefs::GetFloat("TimeTravelCooldown", 0) - b);
  else
    engine::PlayerPrefs::SetFloat("TimeTravelCooldown", 0);
  if (a <= 86400)
    engine::PlayerPrefs::SetFloat("Subs1Timer", engine::PlayerPrefs::GetFloat("Subs1Timer", 86400) + b);
  else
    engine::PlayerPrefs::SetFloat("Subs1Timer", 0);

  BoostModel& boosts = *data.Boosts;
  // The load brings the boost into its range; a state from anywhere else is
  // held to it here too, since min() with a NaN would pass the time through.
  const float profitLeft = boosts.ProfitBoostDuration;
  const double boosted = std::isfinite(profitLeft)
                             ? std::clamp(static_cast<double>(profitLeft), 0.0, static_cast<double>(MAX_BOOST_TIME))
                             : 0.0;
  const double overlap = std::min(a, boosted);
  if (boosts.ProfitBoostDuration > 0) {
    boosts.ProfitBoostDuration -= b;
    if (boosts.ProfitBoostDuration < 0) boosts.ProfitBoostDuration = 0;
  }
  if (boosts.FreeRewardTimer < FREE_REWARD_RESET_TIME) {
    boosts.FreeRewardTimer -= b;
    if (boosts.FreeRewardTimer < 0) boosts.FreeRewardTimer = FREE_REWARD_RESET_TIME;
  }
  if (boosts.SpeedBoostDuration > 0) {
    boosts.SpeedBoostDuration -= b;
    if (boosts.SpeedBoostDuration < 0) boosts.SpeedBoostDuration = 0;
  }

  double cap = 14400;
  if (data.ActiveCityIndex >= 0 && static_cast<size_t>(data.ActiveCityIndex) < data.Cities.size()) {
    const NewCityModel& city = *data.Cities[static_cast<size_t>(data.ActiveCityIndex)];
    const bool t1 = city.GasTank1->IsUnlocked, t2 = city.GasTank2->IsUnlocked;
    cap = (t1 && t2) ? 43200 : ((t1 || t2) ? 28800 : 14400);
  }
  const double away = a;
  a = std::min(a, cap);

  GameHandler* wallet = GameHandler::instance.Get();
  if (!wallet) return;
  wallet->SetBalance(data.CurrentBalance);
  wallet->SetGemBalance(data.CurrentGemBalance);

  const double idle = LoadBusinesses(overlap + a);
  // A long absence is offered in the welcome-back dialog, where the player
  // collects it; without a main screen it is paid at once.
  if (a >= 90 && idle > 0) {
    bool offered = false;
    OnWelcomeBack.Invoke(away, a, idle, offered);
    if (offered) return;
  }
  wallet->AddToBalance(idle, false);
}

double PersistData::LoadBusinesses(double idleTime) const {
  GameHandler* wallet = GameHandler::instance.Get();
  if (!wallet) return 0;
  return wallet->ProfitPerSecond() * idleTime * static_cast<double>(0.02f);
}

// ------------------------------------------------------------------ save

void PersistData::CollectDataToSave() {
  NewGameDataModel& data = *GameData;
  GameHandler* wallet = GameHandler::instance.Get();
  if (wallet && wallet->CurrentBalance < 0) wallet->SetBalance(0);
  ClampActiveCity();
  if (wallet) {
    data.CurrentBalance = wallet->CurrentBalance;
    data.CurrentGemBalance = wallet->CurrentGemBalance;
  }
  newSave.TimeStamp = NetDateTime::Now();
  newSave.dic = SaveDictionary::WriteDataToDictionary(data, data.CurrentGemBalance);
}

void PersistData::ClampActiveCity() {
  NewGameDataModel& data = *GameData;
  const int cities = static_cast<int>(data.Cities.size());
  if (data.ActiveCityIndex >= 0 && data.ActiveCityIndex < cities) return;
  // The open city scene tells which city is being played; else the first.
  const int fromScene = engine::Engine::Get().ActiveScene().buildIndex() - 1;
  const int repaired = (fromScene >= 0 && fromScene < cities) ? fromScene : 0;
  engine::Log::Warning("active city ", data.ActiveCityIndex, " is out of range; using city ", repaired);
  data.ActiveCityIndex = repaired;
}

SaveStatus PersistData::Save() {
  CollectDataToSave();
  if (!unreadable_.empty()) {
    // The preferences belong with the save they were written beside.
    return SaveFailure{SaveError::ReadError, "the save cannot be read (" + unreadable_ + ")"};
  }
  engine::PlayerPrefs::Save();
  if (!engine::files::CreateDirectories(GameFilePath))
    engine::Log::Warning("save directory ", GameFilePath, " could not be created");
  // Only the encoding happens on this frame; the flushes to disk, which can
  // take tens of milliseconds on a phone, happen on the writer's thread.
  SaveResult<std::vector<uint8_t>> bytes = SaveRecordCodec::Encode(newSave);
  if (!bytes) {
    ReportSaveProblem(SaveProblem::WriteFailed, bytes.message());
    return bytes.failure();
  }
  SaveWriter::Shared().Submit(SaveFilePath(), std::move(bytes.value()));
  return SaveDone{};
}

void PersistData::Update() {
  // The writer never logs: what became of each save is told here, on the
  // main thread, as soon as it is known.
  std::optional<SaveStatus> outcome = SaveWriter::Shared().TakeSaveOutcome();
  if (!outcome) return;
  (void)SaveWriter::Shared().TakeFailure();  // told through the outcome
  if (!*outcome) {
    ReportSaveProblem(SaveProblem::WriteFailed, outcome->message());
  } else if (saveProblem_ == SaveProblem::WriteFailed) {
    ReportSaveProblem(SaveProblem::None, {});
  }
}

SaveStatus PersistData::WaitForSaves() {
  SaveStatus status = SaveWriter::Shared().Wait();
  if (auto failed = SaveWriter::Shared().TakeFailure()) engine::Log::Warning("game not saved: ", failed->message);
  return status;
}

void PersistData::ReportSaveProblem(SaveProblem problem, const std::string& reason) {
  saveProblem_ = problem;
  // Temporary names differ at every attempt; the reason is the same.
  std::string stable = reason;
  for (size_t at = stable.find(".tmp-"); at != std::string::npos; at = stable.find(".tmp-", at + 4)) {
    size_t end = at + 5;
    while (end < stable.size() && (std::isdigit(static_cast<unsigned char>(stable[end])) || stable[end] == '-')) ++end;
    stable.replace(at + 4, end - at - 4, "");
  }
  if (stable == reportedReason_) return;
  if (problem == SaveProblem::WriteFailed)
    engine::Log::Warning("game not saved: ", reason);
  else if (problem == SaveProblem::None && !reportedReason_.empty())
    engine::Log::Info("game saved again");
  reportedReason_ = stable;
}

PersistData::Dictionary PersistData::WriteDataToDictionary(const NewGameDataModel& data) {
  GameHandler* wallet = GameHandler::instance.Get();
  return SaveDictionary::WriteDataToDictionary(data, wallet ? wallet->CurrentGemBalance : data.CurrentGemBalance);
}

bool PersistData::ReadDataFromDictionary(const Dictionary& dic) {
  auto loaded = SaveDictionary::ReadDataFromDictionary(dic);
  if (!loaded) {
    engine::Log::Warning("saved values not usable: ", loaded.message());
    return false;
  }
  SetGameData(loaded->GameData);
  readDic = dic;
  if (loaded->ActiveQuest) engine::PlayerPrefs::SetInt("ActiveQuest", *loaded->ActiveQuest);
  return true;
}
