/*
 * Turns the argument list into a checked Options value or a one-line error. Describe binds the
 * CLI11 options to fields of an Options and a Flags, so parsing writes straight into them, and
 * validators refuse bad text before it is converted. ParseOptions then makes the checks that need
 * the parsed result: the range of seconds, paths, the size and modes that exclude each other. The
 * save subcommands set the mode from callbacks during the parse, while window, headless and
 * screenshot are settled at the end. Usage builds the same table just to print its help.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "engine/number_text.h"
#include "engine/script_player.h"

#ifndef DEPOT_VERSION
#define DEPOT_VERSION "0"
#endif

namespace depot::app {
namespace {

// What the parse fills besides the options themselves.
struct Flags {
  // Both are raw: ParseOptions turns them into mode, width and height after the parse.
  bool headless = false;
  std::string size;
};

// Checks run on the text before CLI11 converts it, so each refusal says
// what was wanted, and a minus sign never wraps into a huge whole number.
template <class T>
CLI::Validator Whole(T min, const std::string& wanted) {
  // CLI11 takes an empty string from a validator as acceptance and any other text as the refusal.
  return CLI::Validator(
      [min, wanted](const std::string& s) {
        T v{};
        auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole text must be used up: with a minimum of 1, '12' passes, '12x' stops before its
        // end, '0' is too small and '' holds no number.
        return r.ec == std::errc() && r.ptr == s.data() + s.size() && v >= min
                   ? std::string()
                   : "needs " + wanted + ", not '" + s + "'";
      },
      "");
}
CLI::Validator Finite(double min, const std::string& wanted) {
  return CLI::Validator(
      [min, wanted](const std::string& s) {
        double v = 0;
        auto r = engine::number_text::FromChars(s.data(), s.data() + s.size(), v);
        // The isfinite test refuses infinities and NaN even where the conversion accepts them.
        return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v) && v >= min
                   ? std::string()
                   : "needs " + wanted + ", not '" + s + "'";
      },
      "");
}

// "WxH" with both sides whole numbers of pixels.
bool ParseSize(const std::string& s, int& w, int& h) {
  // For '540x960' x is 3, so w is read from '540' and h from '960'. '540x' fails for want of a
  // second number, and '1x2x3' because the second one stops at the next x. On failure w and h may
  // already have changed.
  const size_t x = s.find_first_of("xX");
  if (x == std::string::npos) return false;
  auto a = std::from_chars(s.data(), s.data() + x, w);
  auto b = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
  return a.ec == std::errc() && a.ptr == s.data() + x && b.ec == std::errc() && b.ptr == s.data() + s.size();
}
// Both bounds are inclusive. ParseSize accepts a minus sign, so the lower bound is also what
// refuses negative sides.
constexpr int kMinSide = 16, kMaxSide = 8192;

// The one table of the command line: a mode or option is one entry here.
void Describe(CLI::App& cli, Options& o, Flags& f) {
  // CLI11 keeps references to the bound fields, so o and f must outlive the parse.
  cli.set_help_flag("-h,--help", "Print this help and exit");
  cli.set_version_flag("--version", std::string("depot ") + DEPOT_VERSION, "Print the version and exit");
  cli.add_option("--data-dir", o.dataDir, "Where the game keeps its saves and settings")->type_name("DIR");
  cli.add_option("--seed", o.seed, "Seed of the game's randomness (a whole number)")
      ->type_name("S")
      ->check(Whole<uint64_t>(0, "a whole number"));
  cli.add_flag("--debug", o.debug, "Give the city scenes their debug panel");
  cli.add_flag("--verbose", o.verbose, "Print every log line, not only warnings and errors (each once)");
  cli.add_flag("--headless", f.headless, "Run without a window, as fast as the machine allows");
  // Only the lower bound is checked here; CheckSeconds applies the upper one after the parse.
  cli.add_option("--seconds", o.seconds,
                 "Game time the run lasts: headless (default 60), or a window that then prints the summary")
      ->type_name("N")
      ->check(Finite(0, "a number of seconds"));
  cli.add_option("--script", o.script, "Play the commands of a script file")->type_name("FILE");
  cli.add_option("--screenshot", o.screenshot, "Draw the game offscreen and write its last frame as a PNG")
      ->type_name("FILE");
  cli.add_option("--frames", o.frames, "Frames --screenshot draws once the city is open (default 60)")
      ->type_name("N")
      ->check(Whole<int>(1, "a positive whole number"));
  cli.add_option("--size", f.size, "Window or offscreen size in pixels (default 540x960)")->type_name("WxH");

  // Exactly one of export and import must follow, so a bare 'save' is a parse error, which
  // ParseOptions words itself.
  CLI::App* save =
      cli.add_subcommand("save", "Save tools: export a save as JSON, or import one")->require_subcommand(1);
  // With fallthrough here and on both tools, a main option written after them, as in 'save export
  // FILE --verbose', still reaches the main app.
  save->fallthrough();
  CLI::App* exp = save->add_subcommand("export", "Print the save FILE as JSON")->fallthrough();
  exp->add_option("FILE", o.saveFile, "The save file")->required();
  // Runs as the subcommand finishes parsing, so the mode is already set when ParseOptions chooses
  // its path checks.
  exp->parse_complete_callback([&o] { o.mode = Options::Mode::SaveExport; });
  CLI::App* imp = save->add_subcommand("import", "Write the save FILE from the JSON file")->fallthrough();
  imp->add_option("JSON", o.jsonFile, "The JSON file")->required();
  imp->add_option("FILE", o.saveFile, "The save file to write")->required();
  imp->parse_complete_callback([&o] { o.mode = Options::Mode::SaveImport; });

  cli.footer(
      "Modes:\n"
      "  depot [options]                       play in a window (closing it saves)\n"
      "  depot --headless [--seconds N]        run without a window and print a summary\n"
      "  depot --screenshot FILE [--frames N]  write a screenshot of the city\n"
      "  depot save export FILE                print a save as JSON\n"
      "  depot save import JSON FILE           write a save from its JSON");
}

// CLI11 names the option in its message, which may span lines; ours is one.
std::string OneLine(const CLI::Error& e) {
  std::string what = e.what();
  std::replace(what.begin(), what.end(), '\n', ' ');
  return what;
}

}  // namespace

bool CheckSeconds(const std::string& flag, double seconds, std::string& error) {
  if (std::isfinite(seconds) && seconds >= 0 && seconds <= engine::ScriptPlayer::kMaxSeconds) return true;
  // The cast prints the limit without the decimals std::to_string would give a double.
  error = flag + " must be from 0 to " + std::to_string(static_cast<int64_t>(engine::ScriptPlayer::kMaxSeconds)) +
          " seconds";
  return false;
}

bool CheckPath(const std::string& flag, const std::string& path, bool mustBeFile, std::string& error) {
  if (path.empty()) {
    error = flag + " needs a name, not an empty one";
    return false;
  }
  std::error_code ec;
  // With the error_code overload a failed lookup returns false instead of throwing, so a path that
  // does not exist yet passes.
  if (mustBeFile && std::filesystem::is_directory(path, ec)) {
    error = flag + " needs a file, and " + path + " is a directory";
    return false;
  }
  return true;
}

std::string Usage() {
  // These exist only to give Describe something to bind to; no arguments are parsed into them.
  Options o;
  Flags f;
  CLI::App cli("depot: an idle bus-station tycoon", "depot");
  Describe(cli, o, f);
  return cli.help();
}

const char* UsageHint() { return "run 'depot --help' for every mode and option"; }

const char* Version() { return DEPOT_VERSION; }

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  Flags f;
  CLI::App cli("depot: an idle bus-station tycoon", "depot");
  Describe(cli, o, f);
  // CLI11 takes its arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  // Help and version requests arrive as exceptions too. Their types derive from ParseError, so
  // they must be caught before it or they would count as failures.
  try {
    cli.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    o.mode = Options::Mode::Help;
    return o;
  } catch (const CLI::CallForVersion&) {
    o.mode = Options::Mode::Version;
    return o;
  } catch (const CLI::ParseError& e) {
    error = OneLine(e);
    // The save tools' own arguments have no option name to point at.
    const CLI::App* save = cli.get_subcommand("save");
    // A 'save' with no tool after it gets a fixed message; otherwise the tool's name goes in front
    // of CLI11's text, as in 'save export: ...'.
    if (save->parsed() && save->get_subcommands().empty()) {
      error = "save needs 'export FILE' or 'import JSON FILE'";
    } else if (save->parsed()) {
      error = "save " + save->get_subcommands().front()->get_name() + ": " + error;
    }
    return std::nullopt;
  }
  // Counting occurrences tells a given value from an equal default: '--seed 1' sets seedGiven
  // although seed is 1 anyway.
  o.seedGiven = cli.count("--seed") > 0;
  o.secondsGiven = cli.count("--seconds") > 0;
  if (o.secondsGiven && !CheckSeconds("--seconds", o.seconds, error)) return std::nullopt;
  // Names given must name something: an empty one would fall back to a
  // default (the player's real data directory) without a word.
  const struct {
    const char* flag;
    const std::string& path;
    bool mustBeFile;
  } paths[] = {{"--data-dir", o.dataDir, false}, {"--script", o.script, true}, {"--screenshot", o.screenshot, true}};
  // The count test keeps an option that was left out from being refused for its empty default.
  for (const auto& p : paths)
    if (cli.count(p.flag) > 0 && !CheckPath(p.flag, p.path, p.mustBeFile, error)) return std::nullopt;
  if (o.mode == Options::Mode::SaveExport && !CheckPath("save export", o.saveFile, true, error)) return std::nullopt;
  if (o.mode == Options::Mode::SaveImport &&
      (!CheckPath("save import", o.jsonFile, true, error) || !CheckPath("save import", o.saveFile, true, error)))
    return std::nullopt;
  if (!f.size.empty()) {
    if (!ParseSize(f.size, o.width, o.height) || o.width < kMinSide || o.height < kMinSide || o.width > kMaxSide ||
        o.height > kMaxSide) {
      error = "--size needs WIDTHxHEIGHT in pixels, each " + std::to_string(kMinSide) + " to " +
              std::to_string(kMaxSide) + ", not '" + f.size + "'";
      return std::nullopt;
    }
    o.sizeGiven = true;
  }
  // The save tools return before the run modes are chosen, so a --headless beside them cannot
  // replace their mode.
  if (o.mode == Options::Mode::SaveExport || o.mode == Options::Mode::SaveImport) return o;
  const bool screenshot = cli.count("--screenshot") > 0;
  if (screenshot && f.headless) {
    error = "--screenshot renders frames; it cannot be combined with --headless";
    return std::nullopt;
  }
  if (screenshot)
    o.mode = Options::Mode::Screenshot;
  else if (f.headless)
    o.mode = Options::Mode::Headless;
  // With neither flag given, mode still has its default, Window.
  return o;
}

}  // namespace depot::app
