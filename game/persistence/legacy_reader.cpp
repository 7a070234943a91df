/*
 * Walks a parsed document from its root and copies the named fields into a GameDataModel. ReadFile
 * loads the bytes, Decode parses them and FromDocument does the walk, each handing a failure up to
 * its caller. During the walk the read functions share one LegacyShape, whose NrbfShape collects
 * failures: a lookup that finds nothing yields null, null parents yield zeros and empty strings,
 * and the walk goes on. The model is therefore only meaningful once FromDocument has tested
 * failed() at the end.
 */
#include "game/persistence/legacy_reader.h"

#include "game/persistence/nrbf_reader.h"
#include "game/persistence/nrbf_shape.h"
#include "game/persistence/save_file.h"

namespace {

using legacy::GameDataModel;

// For the game's own auto-properties only. The fields of the .NET list, such as _items and _size,
// are ordinary fields and are asked for by their plain names.
std::string Field(std::string_view name) { return "<" + std::string(name) + ">k__BackingField"; }

// Member access by property name, with a path for messages.
class LegacyShape {
 public:
  // Holds no state but the shape, so all failures of one walk end up in the same place.
  explicit LegacyShape(const NrbfDocument& doc) : shape(doc) {}

  // A class object of the library "Core" (any version) named `type`.
  const NrbfObject* Record(const NrbfValue* value, std::string_view type, const std::string& path) {
    // Passes a null on without a message of its own, so lookups can be nested and one absent
    // parent does not add a complaint for each of its children.
    if (value == nullptr) return nullptr;
    const NrbfObject* object = shape.Class(*value, type, path);
    if (object == nullptr) return nullptr;
    const std::string library = shape.LibraryOf(*object);
    if (library.substr(0, library.find(',')) != "Core") {
      shape.Fail(path, std::string(type) + " does not come from the library Core");
      return nullptr;
    }
    return object;
  }
  // Looks up a class-typed member and checks its type and library through Record. The path grows
  // by the member's name, so a message about a city's bus names "Cities[0].Bus".
  const NrbfObject* Child(const NrbfObject* parent, std::string_view name, std::string_view type,
                          const std::string& path) {
    if (parent == nullptr) return nullptr;
    return Record(shape.Member(*parent, Field(name), NrbfBinaryType::Class, path), type,
                  path + "." + std::string(name));
  }
  // A null object gives 0, which lets the Read functions run without null checks of their own. The
  // same holds for the three accessors below.
  int32_t Int(const NrbfObject* o, std::string_view name, const std::string& path) {
    return o != nullptr ? shape.Int32(*o, Field(name), path) : 0;
  }
  float Float(const NrbfObject* o, std::string_view name, const std::string& path) {
    return o != nullptr ? shape.Single(*o, Field(name), path) : 0.0f;
  }
  double Double(const NrbfObject* o, std::string_view name, const std::string& path) {
    return o != nullptr ? shape.Double(*o, Field(name), path) : 0.0;
  }
  bool Bool(const NrbfObject* o, std::string_view name, const std::string& path) {
    return o != nullptr && shape.Boolean(*o, Field(name), path);
  }
  // Takes two steps: Member finds the field and checks that it is declared as a string, then Text
  // turns the value into characters. If either yields nothing the result is empty, and the walk
  // continues.
  std::string Text(const NrbfObject* o, std::string_view name, const std::string& path) {
    if (o == nullptr) return {};
    const NrbfValue* v = shape.Member(*o, Field(name), NrbfBinaryType::String, path);
    if (v == nullptr) return {};
    return shape.Text(*v, path + "." + std::string(name)).value_or(std::string());
  }

  // Open to the functions below, which use it directly for arrays, the list and the date, where
  // the accessors above do not fit.
  NrbfShape shape;
};

void ReadPlayer(LegacyShape& s, const NrbfObject* o, GameDataModel::PlayerModel& p) {
  const std::string path = "Player";
  p.Level = s.Int(o, "Level", path);
  p.CurrentProgress = s.Float(o, "CurrentProgress", path);
  p.CurrentLevelTarget = s.Double(o, "CurrentLevelTarget", path);
  p.IsTutorialCompleted = s.Bool(o, "IsTutorialCompleted", path);
  p.GlobalProfitMultiplier = s.Float(o, "GlobalProfitMultiplier", path);
  p.GlobalSpeedMultiplier = s.Float(o, "GlobalSpeedMultiplier", path);
  p.BaseLevelReward = s.Double(o, "BaseLevelReward", path);
  p.LevelRewardMultiplier = s.Float(o, "LevelRewardMultiplier", path);
}

void ReadSettings(LegacyShape& s, const NrbfObject* o, GameDataModel::GameSettingModel& g) {
  const std::string path = "GameSettings";
  g.Music = s.Bool(o, "Music", path);
  g.SoundFx = s.Bool(o, "SoundFx", path);
  g.Notifications = s.Bool(o, "Notifications", path);
  g.HapticFeedBack = s.Bool(o, "HapticFeedBack", path);
}

void ReadBoosts(LegacyShape& s, const NrbfObject* o, GameDataModel::BoostModel& b) {
  const std::string path = "Boosts";
  b.ProfitBoostDuration = s.Float(o, "ProfitBoostDuration", path);
  b.ProfitBoostCounter = s.Int(o, "ProfitBoostCounter", path);
  b.SpeedBoostDuration = s.Float(o, "SpeedBoostDuration", path);
  b.SpeedBoostCounter = s.Int(o, "SpeedBoostCounter", path);
  b.FreeRewardTimer = s.Float(o, "FreeRewardTimer", path);
  b.FreeRewardProgress = s.Int(o, "FreeRewardProgress", path);
}

// The name serves both as the field to look up and as the last part of the path, so one function
// reads both gas tanks and the bank.
void ReadBuilding(LegacyShape& s, const NrbfObject* city, std::string_view name, GameDataModel::BuildingModel& b,
                  const std::string& path) {
  const NrbfObject* o = s.Child(city, name, "BuildingModel", path);
  const std::string here = path + "." + std::string(name);
  b.Name = s.Text(o, "Name", here);
  b.Cost = s.Double(o, "Cost", here);
  b.IsUnlocked = s.Bool(o, "IsUnlocked", here);
}

// Base values come from the nested Parameters object p, levels from the bus object o. If o is
// null, Child makes p null too, and all fields fall back to zero.
void ReadBus(LegacyShape& s, const NrbfObject* city, GameDataModel::BusModel& bus, const std::string& path) {
  const std::string here = path + ".Bus";
  const NrbfObject* o = s.Child(city, "Bus", "BusModel", path);
  const NrbfObject* p = s.Child(o, "Parameters", "BusParameters", here);
  const std::string pp = here + ".Parameters";
  auto& q = bus.Parameters;
  q.TicketBaseCost = s.Double(p, "TicketBaseCost", pp);
  q.TicketBaseProfit = s.Double(p, "TicketBaseProfit", pp);
  q.TicketCostIncrease = s.Double(p, "TicketCostIncrease", pp);
  q.TicketProfitIncrease = s.Double(p, "TicketProfitIncrease", pp);
  q.SpeedBaseCost = s.Double(p, "SpeedBaseCost", pp);
  q.SpeedBaseVal = s.Float(p, "SpeedBaseVal", pp);
  q.SpeedCostIncrease = s.Double(p, "SpeedCostIncrease", pp);
  q.SpeedValIncrease = s.Double(p, "SpeedValIncrease", pp);
  q.CapacityBaseCost = s.Double(p, "CapacityBaseCost", pp);
  q.CapacityBaseVal = s.Int(p, "CapacityBaseVal", pp);
  q.CapacityCostIncrease = s.Double(p, "CapacityCostIncrease", pp);
  bus.TicketLevel = s.Int(o, "TicketLevel", here);
  bus.SpeedLevel = s.Int(o, "SpeedLevel", here);
  bus.CapacityLevel = s.Int(o, "CapacityLevel", here);
}

void ReadPeople(LegacyShape& s, const NrbfObject* city, GameDataModel::PeopleModel& people, const std::string& path) {
  const std::string here = path + ".People";
  const NrbfObject* o = s.Child(city, "People", "PeopleModel", path);
  const NrbfObject* p = s.Child(o, "Parameters", "PeopleParameters", here);
  const std::string pp = here + ".Parameters";
  auto& q = people.Parameters;
  q.DensityBaseVal = s.Float(p, "DensityBaseVal", pp);
  q.DensityBaseCost = s.Double(p, "DensityBaseCost", pp);
  q.DensityCostIncrease = s.Double(p, "DensityCostIncrease", pp);
  q.DensityValIncrease = s.Double(p, "DensityValIncrease", pp);
  q.SpeedBaseVal = s.Float(p, "SpeedBaseVal", pp);
  q.SpeedBaseCost = s.Double(p, "SpeedBaseCost", pp);
  q.SpeedCostIncrease = s.Double(p, "SpeedCostIncrease", pp);
  q.SpeedValIncrease = s.Double(p, "SpeedValIncrease", pp);
  people.DensityLevel = s.Int(o, "DensityLevel", here);
  people.SpeedLevel = s.Int(o, "SpeedLevel", here);
}

// Works like ReadBus, with the array of building type costs in addition.
void ReadStation(LegacyShape& s, const NrbfObject* city, GameDataModel::StationModel& st, const std::string& path) {
  const std::string here = path + ".Station";
  const NrbfObject* o = s.Child(city, "Station", "StationModel", path);
  const NrbfObject* p = s.Child(o, "Parameters", "StationParameters", here);
  const std::string pp = here + ".Parameters";
  auto& q = st.Parameters;
  q.StationCapacityBaseVal = s.Int(p, "StationCapacityBaseVal", pp);
  q.StationCapacityBaseCost = s.Double(p, "StationCapacityBaseCost", pp);
  q.StationCapacityCostIncrease = s.Double(p, "StationCapacityCostIncrease", pp);
  q.QueueCapacityBaseVal = s.Int(p, "QueueCapacityBaseVal", pp);
  q.QueueCapacityBaseCost = s.Double(p, "QueueCapacityBaseCost", pp);
  q.QueueCapacityCostIncrease = s.Double(p, "QueueCapacityCostIncrease", pp);
  st.StationBuildingType = s.Int(o, "StationBuildingType", here);
  // Needed because Member takes the object by reference, so a null o must not be dereferenced
  // here.
  if (o != nullptr) {
    const NrbfValue* costs =
        s.shape.Member(*o, Field("StationBuildingTypeCosts"), NrbfBinaryType::PrimitiveArray, here);
    const NrbfObject* array =
        costs != nullptr ? s.shape.Array(*costs, here + ".StationBuildingTypeCosts", true) : nullptr;
    if (array != nullptr) {
      // Guards the copy below, which takes `real` from every element without looking at the
      // element's own kind.
      if (array->elementType.binaryType != NrbfBinaryType::Primitive ||
          array->elementType.primitive != NrbfPrimitive::Double) {
        s.shape.Fail(here + ".StationBuildingTypeCosts", "is not an array of doubles");
      } else {
        for (const NrbfValue& v : array->values) st.StationBuildingTypeCosts.push_back(v.real);
      }
    }
  }
  st.CurrentPeopleCountInStation = s.Int(o, "CurrentPeopleCountInStation", here);
  st.CurrentPeopleWaitingInLine = s.Int(o, "CurrentPeopleWaitingInLine", here);
  st.StationCapacityLevel = s.Int(o, "StationCapacityLevel", here);
  st.QueueCapacityLevel = s.Int(o, "QueueCapacityLevel", here);
}

// Called with a null object when the array entry is not a CityModel of the library; the nested
// readers then pass the null along.
void ReadCity(LegacyShape& s, const NrbfObject* o, GameDataModel::CityModel& city, const std::string& path) {
  city.Id = s.Int(o, "Id", path);
  city.Name = s.Text(o, "Name", path);
  city.IsUnlocked = s.Bool(o, "IsUnlocked", path);
  city.UnlockCost = s.Double(o, "UnlockCost", path);
  ReadBus(s, o, city.Bus, path);
  ReadPeople(s, o, city.People, path);
  ReadStation(s, o, city.Station, path);
  ReadBuilding(s, o, "GasTank1", city.GasTank1, path);
  ReadBuilding(s, o, "GasTank2", city.GasTank2, path);
  ReadBuilding(s, o, "Bank", city.Bank, path);
}

// List<CityModel>: its backing array, of which the first _size entries count.
void ReadCities(LegacyShape& s, const NrbfObject* root, std::vector<GameDataModel::CityModel>& cities) {
  if (root == nullptr) return;
  NrbfShape& shape = s.shape;
  const NrbfValue* listValue = shape.ClassMember(*root, Field("Cities"), "Cities");
  if (listValue == nullptr) return;
  // The list is stored as a reference, so its id has to be looked up in the document. A member of
  // another kind is treated like a list that was not found.
  const NrbfObject* list =
      listValue->kind == NrbfValue::Kind::Object ? shape.document().Find(listValue->objectId) : nullptr;
  // The generic type name spells out the element type with its library and version. The prefix
  // stops after "Core," so that each version matches, while the comma keeps out a library whose
  // name merely begins with Core.
  const std::string prefix = "System.Collections.Generic.List`1[[CityModel, Core,";
  if (list == nullptr || list->kind != NrbfObject::Kind::Class ||
      shape.LayoutOf(*list).name.compare(0, prefix.size(), prefix) != 0) {
    shape.Fail("Cities", "is not a list of CityModel");
    return;
  }
  const NrbfValue* items = shape.ClassMember(*list, "_items", "Cities");
  const int32_t size = shape.Int32(*list, "_size", "Cities");
  // The value is dropped; the call is made for the shape's check of the field.
  shape.Int32(*list, "_version", "Cities");
  const NrbfObject* array = items != nullptr ? shape.Array(*items, "Cities._items") : nullptr;
  if (array == nullptr) return;
  // A .NET list usually keeps spare capacity: with _size 3 and an array of 4, three cities are
  // read. A size beyond the array would make the loop below index past its end.
  if (size < 0 || static_cast<size_t>(size) > array->values.size()) {
    shape.Fail("Cities", "_size " + std::to_string(size) + " does not fit its array");
    return;
  }
  // Sized once before the loop, so the references to cities[i] handed to ReadCity stay valid.
  cities.resize(static_cast<size_t>(size));
  // Stops at the first failed city, since the whole model is discarded then anyway.
  for (size_t i = 0; i < cities.size() && !shape.failed(); ++i) {
    const std::string path = "Cities[" + std::to_string(i) + "]";
    ReadCity(s, s.Record(&array->values[i], "CityModel", path), cities[i], path);
  }
}

}  // namespace

SaveResult<legacy::GameDataModel> LegacyReader::FromDocument(const NrbfDocument& doc) {
  LegacyShape s(doc);
  GameDataModel model;
  const NrbfObject* root = s.shape.Root();
  if (root == nullptr) return s.shape.failure();
  // Record works on a value, but the root is known only by its id. A reference built by hand sends
  // the root through the same type and library checks as the other objects.
  NrbfValue rootValue;
  rootValue.kind = NrbfValue::Kind::Object;
  rootValue.objectId = doc.rootId;
  // May turn root into null; the reads below accept that and leave the failure to the check at the
  // end.
  root = s.Record(&rootValue, "GameDataModel", "root");
  model.WorldName = s.Text(root, "WorldName", "root");
  model.ActiveCityIndex = s.Int(root, "ActiveCityIndex", "root");
  ReadPlayer(s, s.Child(root, "Player", "PlayerModel", "root"), model.Player);
  model.CurrentBalance = s.Double(root, "CurrentBalance", "root");
  // Kept as the raw 64 bits for now, because FromRaw reports errors through its own result and not
  // through the shape.
  const uint64_t stamp = root != nullptr ? s.shape.DateTime(*root, Field("TimeStamp"), "root") : 0;
  ReadSettings(s, s.Child(root, "GameSettings", "GameSettingModel", "root"), model.GameSettings);
  ReadCities(s, root, model.Cities);
  ReadBoosts(s, s.Child(root, "Boosts", "BoostModel", "root"), model.Boosts);
  // The gate for the whole walk: placeholder zeros and empty strings from failed lookups must not
  // get past this point.
  if (s.shape.failed()) return s.shape.failure();
  SaveResult<NetDateTime> time = NetDateTime::FromRaw(stamp);
  if (!time) return time.failure();
  model.TimeStamp = time.value();
  return model;
}

SaveResult<legacy::GameDataModel> LegacyReader::Decode(std::span<const uint8_t> bytes) {
  SaveResult<NrbfDocument> doc = NrbfReader::Parse(bytes);
  if (!doc) return doc.failure();
  return FromDocument(doc.value());
}

SaveResult<legacy::GameDataModel> LegacyReader::ReadFile(const std::string& path) {
  SaveResult<std::vector<uint8_t>> bytes = SaveFile::ReadAll(path);
  if (!bytes) return bytes.failure();
  SaveResult<legacy::GameDataModel> model = Decode(bytes.value());
  // Keeps the error code and puts the file path before the message, as Decode knows only bytes. A
  // failure to read the file is returned unchanged above.
  if (!model) return SaveFailure{model.error(), path + ": " + model.message()};
  return model;
}
