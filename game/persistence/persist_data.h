#pragma once
// The persistence service of a city scene. It owns the one live game state:
// when enabled it loads the save (or a legacy save, or the default state),
// settles the time the player was away and hands the balances to the wallet;
// while its scene runs it saves every 8 seconds; it saves again when
// disabled (its scene unloads) and when the application quits.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/instance.h"
#include "game/core/new_game_data_model.h"
#include "game/persistence/save_choice.h"
#include "game/persistence/save_record.h"
#include "game/persistence/save_result.h"

class PersistData : public engine::Component {
 public:
  using Dictionary = std::vector<std::pair<std::string, double>>;
  // The record written on every save.
  using newSaveData = SaveRecord;

  static inline engine::Instance<PersistData> instance;
  // Raised at the end of every Load.
  static inline engine::Event<> OnLoadDataComplete;

  static constexpr float MAX_BOOST_TIME = 43200;     // cap of a profit or speed boost
  static constexpr float kMaxSpeedBoostTime = 1500;  // the doubled game speed of the main screen
  static constexpr float FREE_REWARD_RESET_TIME = 14400;

  newSaveData newSave;
  std::string GameFilePath;  // data directory + "/userData"
  std::string GameFileName = "/default_1.5.dat";
  std::string GameFile_OldName = "/default.dat";
  std::shared_ptr<NewGameDataModel> GameData = std::make_shared<NewGameDataModel>();
  Dictionary readDic;

  PersistData();
  ~PersistData() override;
  PersistData(const PersistData&) = delete;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  void Load();
  // Collects and encodes the state and hands it to the save writer's thread,
  // which writes it atomically; a failed encoding is returned (and nothing
  // written). A failed write leaves the previous save and the live state as
  // they were; WaitForSaves returns it.
  SaveStatus Save();
  // Returns once every save handed over so far is on disk, with the failure
  // of any write since the last wait (a failure is logged too).
  static SaveStatus WaitForSaves();
  void CollectDataToSave();
  // Offline earnings for `idleTime` seconds.
  double LoadBusinesses(double idleTime) const;

  static Dictionary WriteDataToDictionary(const NewGameDataModel& data);
  // Replaces GameData with the catalogue state overlaid with `dic`; false
  // (GameData untouched) when `dic` is not a valid save.
  bool ReadDataFromDictionary(const Dictionary& dic);

  static std::shared_ptr<NewGameDataModel> CreateDefaultGameData();
  static std::shared_ptr<NewGameDataModel> StaticDefData() { return CreateDefaultGameData(); }
  std::shared_ptr<NewGameDataModel> DefaultGameData() const { return CreateDefaultGameData(); }

  std::string SaveFilePath() const { return GameFilePath + "/" + GameFileName; }
  std::string LegacyFilePath() const { return GameFilePath + "/" + GameFile_OldName; }
  std::string BackupFilePath() const { return SaveChoice::BackupPathOf(SaveFilePath()); }

  // Why the game is not being saved, for the main screen's warning: a save
  // that failed (until one succeeds), or a save file that exists but cannot
  // be read, which keeps every save of this run from writing over it.
  enum class SaveProblem { None, WriteFailed, FileUnreadable };
  SaveProblem saveProblem() const { return saveProblem_; }

  // Raised after the quit-time save (the reminders of the notification service).
  static inline engine::Event<> OnQuitSaved;
  // Raised by the load for an absence worth a welcome back: the player was
  // gone `awaySeconds`, of which `countedSeconds` (the gas tanks' cap) earned
  // `idleAmount`. A main screen that offers it in its dialog sets `offered`;
  // when none does, the amount is paid at once.
  static inline engine::Event<double, double, double, bool&> OnWelcomeBack;

 private:
  void SetGameData(std::shared_ptr<NewGameDataModel> data);
  bool LoadFromFiles();
  void KeepConvertedLegacy(const std::string& legacyPath, const NewGameDataModel& data);
  void SettleOfflineTime();
  void ClampActiveCity();
  void ReportSaveProblem(SaveProblem problem, const std::string& reason);
  bool isInstance_ = false;
  engine::Connection reloadAsked_, finishSavesAsked_;
  SaveProblem saveProblem_ = SaveProblem::None;
  std::string unreadable_;      // the files that could not be read, and why
  std::string reportedReason_;  // the failure last written to the log
};
