#include "game/persistence/save_json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "game/persistence/json_reader.h"
#include "game/core/new_game_data_model.h"
#include "game/persistence/legacy_conversion.h"
#include "game/persistence/legacy_reader.h"
#include "game/persistence/save_dictionary.h"
#include "game/persistence/nrbf_reader.h"
#include "game/persistence/save_file.h"
#include "game/persistence/save_record_codec.h"

namespace {

void Quote(std::string& out, std::string_view text) {
  out += '"';
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
      out += buffer;
    } else {
      out += ch;
    }
  }
  out += '"';
}

void Number(std::string& out, double v) {
  if (std::isnan(v)) {
    out += "\"NaN\"";
  } else if (std::isinf(v)) {
    out += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  } else {
    // Whole numbers (levels, flags, prices) read best without an exponent;
    // either way the digits are the shortest that read back to the same bits.
    char buffer[32];
    const bool whole = v == std::trunc(v) && std::fabs(v) < 1e17;
    const auto result = whole ? std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed)
                              : std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, result.ptr);
  }
}

// Writes one object's members, indented, with commas between them.
class ObjectWriter {
 public:
  ObjectWriter(std::string& out, int indent) : out_(out), indent_(indent) { out_ += '{'; }
  void Key(std::string_view name) {
    out_ += first_ ? "\n" : ",\n";
    first_ = false;
    out_.append(static_cast<size_t>(indent_ + 2), ' ');
    Quote(out_, name);
    out_ += ": ";
  }
  void Num(std::string_view name, double v) {
    Key(name);
    Number(out_, v);
  }
  void Bool(std::string_view name, bool v) {
    Key(name);
    out_ += v ? "true" : "false";
  }
  void Text(std::string_view name, std::string_view v) {
    Key(name);
    Quote(out_, v);
  }
  void End() {
    if (!first_) {
      out_ += '\n';
      out_.append(static_cast<size_t>(indent_), ' ');
    }
    out_ += '}';
  }
  std::string& out() { return out_; }
  int inner() const { return indent_ + 2; }

 private:
  std::string& out_;
  int indent_;
  bool first_ = true;
};

void Building(ObjectWriter& parent, std::string_view name, const legacy::GameDataModel::BuildingModel& b) {
  parent.Key(name);
  ObjectWriter o(parent.out(), parent.inner());
  o.Text("Name", b.Name);
  o.Num("Cost", b.Cost);
  o.Bool("IsUnlocked", b.IsUnlocked);
  o.End();
}

void City(std::string& out, int indent, const legacy::GameDataModel::CityModel& c) {
  ObjectWriter o(out, indent);
  o.Num("Id", c.Id);
  o.Text("Name", c.Name);
  o.Bool("IsUnlocked", c.IsUnlocked);
  o.Num("UnlockCost", c.UnlockCost);
  {
    o.Key("Bus");
    ObjectWriter bus(out, o.inner());
    bus.Key("Parameters");
    ObjectWriter p(out, bus.inner());
    const auto& q = c.Bus.Parameters;
    p.Num("TicketBaseCost", q.TicketBaseCost);
    p.Num("TicketBaseProfit", q.TicketBaseProfit);
    p.Num("TicketCostIncrease", q.TicketCostIncrease);
    p.Num("TicketProfitIncrease", q.TicketProfitIncrease);
    p.Num("SpeedBaseCost", q.SpeedBaseCost);
    p.Num("SpeedBaseVal", q.SpeedBaseVal);
    p.Num("SpeedCostIncrease", q.SpeedCostIncrease);
    p.Num("SpeedValIncrease", q.SpeedValIncrease);
    p.Num("CapacityBaseCost", q.CapacityBaseCost);
    p.Num("CapacityBaseVal", q.CapacityBaseVal);
    p.Num("CapacityCostIncrease", q.CapacityCostIncrease);
    p.End();
    bus.Num("TicketLevel", c.Bus.TicketLevel);
    bus.Num("SpeedLevel", c.Bus.SpeedLevel);
    bus.Num("CapacityLevel", c.Bus.CapacityLevel);
    bus.End();
  }
  {
    o.Key("People");
    ObjectWriter people(out, o.inner());
    people.Key("Parameters");
    ObjectWriter p(out, people.inner());
    const auto& q = c.People.Parameters;
    p.Num("DensityBaseVal", q.DensityBaseVal);
    p.Num("DensityBaseCost", q.DensityBaseCost);
    p.Num("DensityCostIncrease", q.DensityCostIncrease);
    p.Num("DensityValIncrease", q.DensityValIncrease);
    p.Num("SpeedBaseVal", q.SpeedBaseVal);
    p.Num("SpeedBaseCost", q.SpeedBaseCost);
    p.Num("SpeedCostIncrease", q.SpeedCostIncrease);
    p.Num("SpeedValIncrease", q.SpeedValIncrease);
    p.End();
    people.Num("DensityLevel", c.People.DensityLevel);
    people.Num("SpeedLevel", c.People.SpeedLevel);
    people.End();
  }
  {
    o.Key("Station");
    ObjectWriter station(out, o.inner());
    station.Key("Parameters");
    ObjectWriter p(out, station.inner());
    const auto& q = c.Station.Parameters;
    p.Num("StationCapacityBaseVal", q.StationCapacityBaseVal);
    p.Num("StationCapacityBaseCost", q.StationCapacityBaseCost);
    p.Num("StationCapacityCostIncrease", q.StationCapacityCostIncrease);
    p.Num("QueueCapacityBaseVal", q.QueueCapacityBaseVal);
    p.Num("QueueCapacityBaseCost", q.QueueCapacityBaseCost);
    p.Num("QueueCapacityCostIncrease", q.QueueCapacityCostIncrease);
    p.End();
    station.Num("StationBuildingType", c.Station.StationBuildingType);
    station.Key("StationBuildingTypeCosts");
    out += '[';
    for (size_t i = 0; i < c.Station.StationBuildingTypeCosts.size(); ++i) {
      if (i > 0) out += ", ";
      Number(out, c.Station.StationBuildingTypeCosts[i]);
    }
    out += ']';
    station.Num("CurrentPeopleCountInStation", c.Station.CurrentPeopleCountInStation);
    station.Num("CurrentPeopleWaitingInLine", c.Station.CurrentPeopleWaitingInLine);
    station.Num("StationCapacityLevel", c.Station.StationCapacityLevel);
    station.Num("QueueCapacityLevel", c.Station.QueueCapacityLevel);
    station.End();
  }
  Building(o, "GasTank1", c.GasTank1);
  Building(o, "GasTank2", c.GasTank2);
  Building(o, "Bank", c.Bank);
  o.End();
}

SaveFailure BadShape(const std::string& what) { return {SaveError::BadJson, "save JSON: " + what}; }

}  // namespace

std::string SaveJson::FromRecord(const SaveRecord& record) {
  std::string out;
  ObjectWriter root(out, 0);
  root.Text("format", "current");
  root.Text("TimeStamp", record.TimeStamp.ToIso8601());
  root.Key("dic");
  ObjectWriter dic(out, root.inner());
  for (const auto& [key, value] : record.dic) dic.Num(key, value);
  dic.End();
  root.End();
  out += '\n';
  return out;
}

std::string SaveJson::FromLegacy(const legacy::GameDataModel& m) {
  std::string out;
  ObjectWriter root(out, 0);
  root.Text("format", "legacy");
  root.Text("WorldName", m.WorldName);
  root.Num("ActiveCityIndex", m.ActiveCityIndex);
  {
    root.Key("Player");
    ObjectWriter p(out, root.inner());
    p.Num("Level", m.Player.Level);
    p.Num("CurrentProgress", m.Player.CurrentProgress);
    p.Num("CurrentLevelTarget", m.Player.CurrentLevelTarget);
    p.Bool("IsTutorialCompleted", m.Player.IsTutorialCompleted);
    p.Num("GlobalProfitMultiplier", m.Player.GlobalProfitMultiplier);
    p.Num("GlobalSpeedMultiplier", m.Player.GlobalSpeedMultiplier);
    p.Num("BaseLevelReward", m.Player.BaseLevelReward);
    p.Num("LevelRewardMultiplier", m.Player.LevelRewardMultiplier);
    p.End();
  }
  root.Num("CurrentBalance", m.CurrentBalance);
  root.Text("TimeStamp", m.TimeStamp.ToIso8601());
  {
    root.Key("GameSettings");
    ObjectWriter g(out, root.inner());
    g.Bool("Music", m.GameSettings.Music);
    g.Bool("SoundFx", m.GameSettings.SoundFx);
    g.Bool("Notifications", m.GameSettings.Notifications);
    g.Bool("HapticFeedBack", m.GameSettings.HapticFeedBack);
    g.End();
  }
  root.Key("Cities");
  out += '[';
  for (size_t i = 0; i < m.Cities.size(); ++i) {
    out += i == 0 ? "\n" : ",\n";
    out.append(static_cast<size_t>(root.inner() + 2), ' ');
    City(out, root.inner() + 2, m.Cities[i]);
  }
  if (!m.Cities.empty()) {
    out += '\n';
    out.append(static_cast<size_t>(root.inner()), ' ');
  }
  out += ']';
  {
    root.Key("Boosts");
    ObjectWriter b(out, root.inner());
    b.Num("ProfitBoostDuration", m.Boosts.ProfitBoostDuration);
    b.Num("ProfitBoostCounter", m.Boosts.ProfitBoostCounter);
    b.Num("SpeedBoostDuration", m.Boosts.SpeedBoostDuration);
    b.Num("SpeedBoostCounter", m.Boosts.SpeedBoostCounter);
    b.Num("FreeRewardTimer", m.Boosts.FreeRewardTimer);
    b.Num("FreeRewardProgress", m.Boosts.FreeRewardProgress);
    b.End();
  }
  // What the game makes of it: the dictionary the converted state saves as.
  SaveResult<std::shared_ptr<NewGameDataModel>> converted = LegacyConversion::ConvertOldVersionDataToNew(m);
  if (converted) {
    NewGameDataModel& data = *converted.value();
    for (auto& city : data.Cities)
      if (city->Station->StationBuildingType <= 1) city->Station->StationBuildingType = 1;
    root.Key("dic");
    ObjectWriter dic(out, root.inner());
    for (const auto& [key, value] : SaveDictionary::WriteDataToDictionary(data, data.CurrentGemBalance))
      dic.Num(key, value);
    dic.End();
  }
  root.End();
  out += '\n';
  return out;
}

SaveResult<std::string> SaveJson::Export(std::span<const uint8_t> bytes) {
  SaveResult<NrbfDocument> doc = NrbfReader::Parse(bytes);
  if (!doc) return doc.failure();
  SaveResult<SaveRecord> record = SaveRecordCodec::FromDocument(doc.value());
  if (record) return FromRecord(record.value());
  SaveResult<legacy::GameDataModel> old = LegacyReader::FromDocument(doc.value());
  if (old) return FromLegacy(old.value());
  // Report why it is not a current save unless it clearly tried to be a legacy one.
  const NrbfObject* root = doc->Find(doc->rootId);
  const bool looksLegacy = root != nullptr && doc->layouts[root->layout].name == "GameDataModel";
  return looksLegacy ? old.failure() : record.failure();
}

SaveResult<std::string> SaveJson::ExportFile(const std::string& savePath) {
  SaveResult<std::vector<uint8_t>> bytes = SaveFile::ReadAll(savePath);
  if (!bytes) return bytes.failure();
  SaveResult<std::string> json = Export(bytes.value());
  if (!json) return SaveFailure{json.error(), savePath + ": " + json.message()};
  return json;
}

SaveResult<SaveRecord> SaveJson::ToRecord(std::string_view json) {
  SaveResult<JsonValue> parsed = JsonReader::Parse(json);
  if (!parsed) return parsed.failure();
  const JsonValue& root = parsed.value();
  if (root.kind != JsonValue::Kind::Object) return BadShape("the top level is not an object");
  for (const std::string& name : root.names) {
    if (name != "format" && name != "TimeStamp" && name != "dic") return BadShape("unknown member \"" + name + "\"");
  }
  const JsonValue* format = root.Find("format");
  if (format != nullptr && (format->kind != JsonValue::Kind::String || format->text != "current")) {
    return BadShape("\"format\" must be \"current\" (legacy files cannot be imported)");
  }
  const JsonValue* stamp = root.Find("TimeStamp");
  const JsonValue* dic = root.Find("dic");
  if (stamp == nullptr || stamp->kind != JsonValue::Kind::String) return BadShape("\"TimeStamp\" must be a string");
  if (dic == nullptr || dic->kind != JsonValue::Kind::Object) return BadShape("\"dic\" must be an object");
  SaveRecord record;
  SaveResult<NetDateTime> time = NetDateTime::FromIso8601(stamp->text);
  if (!time) return time.failure();
  record.TimeStamp = time.value();
  record.dic.reserve(dic->names.size());
  for (size_t i = 0; i < dic->names.size(); ++i) {
    const std::string& key = dic->names[i];
    const JsonValue& value = dic->values[i];
    double v;
    if (value.kind == JsonValue::Kind::Number) {
      v = value.number;
    } else if (value.kind == JsonValue::Kind::String && value.text == "NaN") {
      v = std::nan("");
    } else if (value.kind == JsonValue::Kind::String && value.text == "Infinity") {
      v = HUGE_VAL;
    } else if (value.kind == JsonValue::Kind::String && value.text == "-Infinity") {
      v = -HUGE_VAL;
    } else {
      return BadShape("the value of \"" + key + "\" is not a number");
    }
    if (!NrbfReader::IsValidUtf8(key)) return BadShape("a key is not valid UTF-8");
    record.dic.emplace_back(key, v);
  }
  return record;
}

SaveStatus SaveJson::ImportFile(const std::string& jsonPath, const std::string& savePath) {
  SaveResult<std::vector<uint8_t>> bytes = SaveFile::ReadAll(jsonPath);
  if (!bytes) return bytes.failure();
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  SaveResult<SaveRecord> record = ToRecord(text);
  if (!record) return SaveFailure{record.error(), jsonPath + ": " + record.message()};
  return SaveRecordCodec::WriteFile(savePath, record.value());
}
