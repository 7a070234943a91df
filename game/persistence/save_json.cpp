/*
 * Turns save bytes into readable JSON, and the current form of that JSON back into a save. Export
 * decodes the bytes once and offers the document to the current codec, then to the legacy one; the
 * matching From function prints it through nested ObjectWriters that share one output string.
 * Import runs the other way: ParseStrict builds a tree from parser events, ToRecord checks its
 * shape and copies it into a record, and ImportFile writes that out. Number and ToRecord have to
 * agree on the strings that stand for non-finite values. Legacy output is for reading only, as
 * ToRecord refuses its format.
 */
#include "game/persistence/save_json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/number_text.h"
#include "game/core/new_game_data_model.h"
#include "game/persistence/legacy_conversion.h"
#include "game/persistence/legacy_reader.h"
#include "game/persistence/nrbf_reader.h"
#include "game/persistence/save_dictionary.h"
#include "game/persistence/save_file.h"
#include "game/persistence/save_record_codec.h"

namespace {

// Appends text as a JSON string. Bytes from 0x80 up pass through unchanged, so UTF-8 text stays as
// it is.
void Quote(std::string& out, std::string_view text) {
  out += '"';
  for (const char ch : text) {
    // Where char is signed, bytes from 0x80 up would be negative and land in the control character
    // branch without this cast.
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

// JSON has no number for NaN or the infinities, so they are written as strings, which ToRecord
// turns back into doubles.
void Number(std::string& out, double v) {
  if (std::isnan(v)) {
    out += "\"NaN\"";
  } else if (std::isinf(v)) {
    out += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  } else {
    // Whole numbers (levels, flags, prices) read best without an exponent;
    // either way the digits are the shortest that read back to the same bits.
    char buffer[32];
    // Below 1e17 a whole number has at most 17 digits, so with its sign it fits the buffer easily;
    // fixed notation of something like 1e300 would not.
    const bool whole = v == std::trunc(v) && std::fabs(v) < 1e17;
    const auto result = whole
                            ? engine::number_text::ToChars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed)
                            : engine::number_text::ToChars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, result.ptr);
  }
}

// Writes one object's members, indented, with commas between them.
class ObjectWriter {
 public:
  // The opening brace is written at once, so the parent's Key has to come first. A nested writer
  // must reach its End before the parent writes again, since they append to the same string. End
  // is an explicit call; no destructor closes the brace.
  ObjectWriter(std::string& out, int indent) : out_(out), indent_(indent) { out_ += '{'; }
  void Key(std::string_view name) {
    // The comma goes in front of each member but the first, so no member needs to know whether
    // another follows.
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
    // An object without members closes on the same line, as {}.
    if (!first_) {
      out_ += '\n';
      out_.append(static_cast<size_t>(indent_), ' ');
    }
    out_ += '}';
  }
  std::string& out() { return out_; }
  // The indentation of this object's members, which a nested object takes as its own: 2 for
  // members of the top level, 4 one level further in.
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

// Starts with the brace where the output stands, so the caller has already written the line break
// and indentation. The inner blocks let each part reuse the names p and q.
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
    // Parameters has to be closed here, or the levels below would end up inside it.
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
    // ObjectWriter handles objects only, so the array is written by hand, on one line.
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

// The strict reader of the import form. nlohmann-json does the lexing (RFC
// 8259: UTF-8 checked, no comments or trailing commas, numbers that do not fit
// a double refused); this handler adds what the import also needs: bounded
// nesting, no member named twice, members in text order, and the sign of "-0".
constexpr int kMaxDepth = 64;
using Json = nlohmann::ordered_json;

// Reads the text and counts how far the lexer got, so every error can name
// its byte.
class CountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;
  // The count lives outside the iterator because the parser works on copies, and all of them have
  // to advance the same counter.
  CountingIterator(const char* p, size_t* count) : p_(p), count_(count) {}
  reference operator*() const { return *p_; }
  CountingIterator& operator++() {
    ++p_;
    ++*count_;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator old = *this;
    ++*this;
    return old;
  }
  bool operator==(const CountingIterator& other) const { return p_ == other.p_; }
  bool operator!=(const CountingIterator& other) const { return p_ != other.p_; }

 private:
  const char* p_;
  size_t* count_;
};

// Receives the parser's events and builds the tree from them. stack_ holds the containers still
// open, outermost first, and names_ holds one set of member names for each open object; arrays
// have none. A handler that returns false ends the parse, with the reason left in failure_.
class StrictSax : public nlohmann::json_sax<Json> {
 public:
  StrictSax(std::string_view text, const size_t* consumed) : text_(text), consumed_(consumed) {}

  bool null() override { return Add(Json(nullptr)); }
  bool boolean(bool v) override { return Add(Json(v)); }
  // Integers are stored as doubles, the type the dictionary holds, so one beyond 2^53 may be
  // rounded to a neighbouring value.
  bool number_integer(number_integer_t v) override { return Add(Json(IntegerValue(static_cast<double>(v)))); }
  bool number_unsigned(number_unsigned_t v) override { return Add(Json(IntegerValue(static_cast<double>(v)))); }
  bool number_float(number_float_t v, const string_t&) override { return Add(Json(v)); }
  bool string(string_t& v) override { return Add(Json(std::move(v))); }
  bool binary(binary_t&) override { return Fail("binary values are not JSON"); }
  bool start_object(std::size_t) override { return Open(Json::object()); }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Json::array()); }
  bool end_array() override { return Close(); }
  // One key_ is enough despite nesting: Open files a container under its key before any key inside
  // that container arrives.
  bool key(string_t& name) override {
    if (!names_.back().insert(name).second) return Fail("member \"" + name + "\" given twice");
    key_ = name;
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    std::string what = Readable(e.what());
    // The parser counts bytes from 1 and the message from 0; Fail makes the same shift, so both
    // kinds of error name positions alike.
    const size_t at = position > 0 ? position - 1 : 0;
    failure_ = SaveFailure{SaveError::BadJson, "JSON at byte " + std::to_string(at) + ": " + what};
    return false;
  }

  // The library's message without its error code, its line and column (the
  // byte says it) and the text it last read, which may be the very bytes
  // that are not UTF-8.
  static std::string Readable(std::string what) {
    // The bracketed code has to go first, because the next test expects the words parse error at
    // the very start. What remains of a syntax error is its text after the line and column.
    if (!what.empty() && what[0] == '[') {
      const size_t end = what.find("] ");
      if (end != std::string::npos) what.erase(0, end + 2);
    }
    if (what.rfind("parse error", 0) == 0) {
      const size_t colon = what.find(": ");
      if (colon != std::string::npos) what.erase(0, colon + 2);
    }
    const size_t read = what.find("; last read: ");
    if (read != std::string::npos) {
      // Only the part about the last read text is cut; what the parser expected instead follows it
      // and is kept.
      const size_t expected = what.find("; expected", read + 1);
      what.erase(read, expected == std::string::npos ? std::string::npos : expected - read);
    }
    // Control bytes and bytes outside ASCII become question marks, so the message is printable
    // wherever it is logged.
    for (char& c : what)
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80) c = '?';
    return what;
  }

  Json& root() { return root_; }
  const SaveFailure& failure() const { return failure_; }
  // An empty message means no failure so far, so each failure set here needs a text.
  bool failed() const { return !failure_.message.empty(); }

 private:
  // "-0" is a whole number to the lexer, which drops its sign; the text still has it.
  double IntegerValue(double v) const {
    if (v != 0) return v;
    // The lexer has to read one byte past a number to see its end, so the search walks back to the
    // zero first. For [-0] four bytes are consumed; stepping back over the bracket finds the 0
    // with a minus before it, and the result is -0.0.
    size_t end = std::min(*consumed_, text_.size());
    while (end > 0 && text_[end - 1] != '0') --end;
    return end >= 2 && text_[end - 2] == '-' ? -0.0 : 0.0;
  }
  bool Fail(const std::string& what) {
    const size_t at = *consumed_ > 0 ? *consumed_ - 1 : 0;
    failure_ = SaveFailure{SaveError::BadJson, "JSON at byte " + std::to_string(at) + ": " + what};
    return false;
  }
  // Members are appended without the map's own lookup (a linear search):
  // names are already known to be new, and a huge object must not take
  // quadratic time.
  Json* Put(Json value) {
    if (stack_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    // The pointers in stack_ stay valid although both kinds of container may move their elements
    // when they grow: a parent gets its next element only after the open child has been closed and
    // popped.
    Json& parent = *stack_.back();
    if (parent.is_object()) {
      auto& members = parent.get_ref<Json::object_t&>();
      members.Container::emplace_back(key_, std::move(value));
      return &members.back().second;
    }
    parent.push_back(std::move(value));
    return &parent.back();
  }
  bool Add(Json value) {
    Put(std::move(value));
    return true;
  }
  bool Open(Json value) {
    // Counts the containers already open, so 64 nested levels pass and the 65th is refused.
    if (static_cast<int>(stack_.size()) >= kMaxDepth) return Fail("nested too deeply");
    // Asked before the move, after which value no longer tells its kind.
    const bool object = value.is_object();
    stack_.push_back(Put(std::move(value)));
    if (object) names_.emplace_back();
    return true;
  }
  bool Close() {
    // The kind has to be looked up before the pop, so that the name set is dropped for objects
    // only.
    if (stack_.back()->is_object()) names_.pop_back();
    stack_.pop_back();
    return true;
  }

  std::string_view text_;
  const size_t* consumed_;
  Json root_;
  std::vector<Json*> stack_;
  std::vector<std::unordered_set<std::string>> names_;
  std::string key_;
  SaveFailure failure_{SaveError::BadJson, ""};
};

// Parses the whole text or fails.
SaveResult<Json> ParseStrict(std::string_view text) {
  // Both the handler and the iterators keep a pointer to this counter, so it has to outlive them.
  size_t consumed = 0;
  StrictSax sax(text, &consumed);
  CountingIterator first(text.data(), &consumed), last(text.data() + text.size(), &consumed);
  // The final argument makes the parser insist on the end of the text, so anything but white space
  // after the document is an error.
  const bool ok = Json::sax_parse(first, last, &sax, nlohmann::json::input_format_t::json, true);
  if (!ok || sax.failed()) {
    if (sax.failed()) return sax.failure();
    return SaveFailure{SaveError::BadJson, "JSON: not a JSON document"};
  }
  return std::move(sax.root());
}

}  // namespace

// Keeps the record's order of keys, and ToRecord reads them back in that order, so an export that
// is imported again gives the same list.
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

// Prints the old model field by field and then adds the dictionary that the converted state would
// be saved as.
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
    // The cities sit two levels in, at 4 spaces, and City gets the same number so that its closing
    // brace lines up.
    out.append(static_cast<size_t>(root.inner() + 2), ' ');
    City(out, root.inner() + 2, m.Cities[i]);
  }
  // An empty list stays [] on one line.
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
  // If the conversion fails, dic is left out and the rest of the export still stands.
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

// Both codecs work on the same parsed document, so bytes that do not parse at all fail once,
// before either is tried.
SaveResult<std::string> SaveJson::Export(std::span<const uint8_t> bytes) {
  SaveResult<NrbfDocument> doc = NrbfReader::Parse(bytes);
  if (!doc) return doc.failure();
  SaveResult<SaveRecord> record = SaveRecordCodec::FromDocument(doc.value());
  if (record) return FromRecord(record.value());
  SaveResult<legacy::GameDataModel> old = LegacyReader::FromDocument(doc.value());
  if (old) return FromLegacy(old.value());
  // Report why it is not a current save unless it clearly tried to be a legacy one.
  const NrbfObject* root = doc->Find(doc->rootId);
  // The root is tested first because its layout index is needed to find the type name.
  const bool looksLegacy = root != nullptr && doc->layouts[root->layout].name == "GameDataModel";
  return looksLegacy ? old.failure() : record.failure();
}

SaveResult<std::string> SaveJson::ExportFile(const std::string& savePath) {
  SaveResult<std::vector<uint8_t>> bytes = SaveFile::ReadAll(savePath);
  if (!bytes) return bytes.failure();
  SaveResult<std::string> json = Export(bytes.value());
  // The path is added here because the decoder sees only bytes; the messages from ReadAll carry it
  // already.
  if (!json) return SaveFailure{json.error(), savePath + ": " + json.message()};
  return json;
}

// Checks the form alone and accepts any key with a numeric value; required keys and ranges are the
// business of SaveDictionary::ReadDataFromDictionary.
SaveResult<SaveRecord> SaveJson::ToRecord(std::string_view json) {
  SaveResult<Json> parsed = ParseStrict(json);
  if (!parsed) return parsed.failure();
  const Json& root = parsed.value();
  if (!root.is_object()) return BadShape("the top level is not an object");
  // An unknown member is refused rather than ignored, so a misspelt name is reported instead of
  // being lost.
  for (const auto& [name, unused] : root.items()) {
    if (name != "format" && name != "TimeStamp" && name != "dic") return BadShape("unknown member \"" + name + "\"");
  }
  // format may be left out, but if it is given it has to be the string current.
  const auto format = root.find("format");
  if (format != root.end() && (!format->is_string() || format->get_ref<const std::string&>() != "current")) {
    return BadShape("\"format\" must be \"current\" (legacy files cannot be imported)");
  }
  const auto stamp = root.find("TimeStamp");
  const auto dic = root.find("dic");
  if (stamp == root.end() || !stamp->is_string()) return BadShape("\"TimeStamp\" must be a string");
  if (dic == root.end() || !dic->is_object()) return BadShape("\"dic\" must be an object");
  SaveRecord record;
  SaveResult<NetDateTime> time = NetDateTime::FromIso8601(stamp->get_ref<const std::string&>());
  if (!time) return time.failure();
  record.TimeStamp = time.value();
  record.dic.reserve(dic->size());
  for (const auto& [key, value] : dic->items()) {
    double v;
    // Stays null for anything but a string, so the comparisons below never touch another kind of
    // value.
    const std::string* text = value.is_string() ? &value.get_ref<const std::string&>() : nullptr;
    if (value.is_number()) {
      v = value.get<double>();
    } else if (text != nullptr && *text == "NaN") {
      v = std::nan("");
    } else if (text != nullptr && *text == "Infinity") {
      v = HUGE_VAL;
    } else if (text != nullptr && *text == "-Infinity") {
      v = -HUGE_VAL;
    } else {
      // Reached by true, false, null, containers and other strings: a flag has to be written as 1
      // or 0, and "5" in quotes is refused.
      return BadShape("the value of \"" + key + "\" is not a number");
    }
    if (!NrbfReader::IsValidUtf8(key)) return BadShape("a key is not valid UTF-8");
    record.dic.emplace_back(key, v);
  }
  return record;
}

// The save is not touched until the JSON has been read and checked in full, so a faulty import
// leaves it as it was.
SaveStatus SaveJson::ImportFile(const std::string& jsonPath, const std::string& savePath) {
  SaveResult<std::vector<uint8_t>> bytes = SaveFile::ReadAll(jsonPath);
  if (!bytes) return bytes.failure();
  // The view borrows from bytes, which lives until the end of the function; the record holds its
  // own copies.
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  SaveResult<SaveRecord> record = ToRecord(text);
  if (!record) return SaveFailure{record.error(), jsonPath + ": " + record.message()};
  return SaveRecordCodec::WriteFile(savePath, record.value());
}
