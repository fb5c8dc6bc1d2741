// The options' table, their parsing from the environment and the command line, and the help.
#include "server/server_options.h"

#include <charconv>

#include "rules/calendar.h"

namespace {

// One table of options drives the reading of the environment, the parsing of the command line and
// the help text. ParseServerOptions lays the build's directories over the struct's own defaults,
// asks the environment for each row's variable, then goes through the arguments in order. Both
// passes hand their text to Apply, which checks it against the row and then writes the field. The
// last write stays, so a flag beats its variable and a flag given twice keeps its second value.
// The first bad variable or argument ends the parse with a reason that names it.
enum class Kind { Number, Text, Switch, Time };

// Rows are filled by position, so a Text row has to write nullptr for number before it can give
// text. Switch and Time rows leave both pointers null: Apply writes trustForwardedFor and clock by
// name, and a second option of either kind would need Apply changed too.
struct Option {
  const char* name;
  Kind kind;
  // Both ends are allowed. Only Number rows are checked against it, so the others write 0, 0.
  int64_t low, high;  // a number's range
  const char* help;
  int64_t ServerOptions::*number = nullptr;    // Number
  std::string ServerOptions::*text = nullptr;  // Text
};

// 1099511627776. The shift starts from an int64_t because a 32-bit int cannot be shifted by 40.
constexpr int64_t Big = int64_t{1} << 40;

// The one Switch is --trust-forwarded-for, the one Time --clock.
constexpr Option Options[] = {
    {"address", Kind::Text, 0, 0, "the address to listen on (default 127.0.0.1)", nullptr,
     &ServerOptions::address},
    {"port", Kind::Number, 0, 65535, "the port (default 8080; 0: any free one)",
     &ServerOptions::port},
    {"database", Kind::Text, 0, 0,
     "SQLite file (default talmero-scores.sqlite) or postgresql://...",
     nullptr, &ServerOptions::database},
    {"site", Kind::Text, 0, 0, "the page's directory (default below); --site= serves no page",
     nullptr, &ServerOptions::site},
    {"lexicons", Kind::Text, 0, 0, "the directory of the TAL*.LEX word lists (default below)",
     nullptr, &ServerOptions::lexicons},
    {"threads", Kind::Number, 1, 1024, "worker threads (default 16)", &ServerOptions::threads},
    {"max-connections", Kind::Number, 1, 100000, "open connections at most (default 256)",
     &ServerOptions::maxConnections},
    {"max-body", Kind::Number, 1024, Big, "bytes of a request's body at most (default 131072)",
     &ServerOptions::maxBody},
    {"address-rate", Kind::Number, 0, Big,
     "requests a minute per address (default 1200; 0: no limit)",
     &ServerOptions::addressRate},
    {"key-rate", Kind::Number, 0, Big,
     "games a minute per player's key (default 10; 0: no limit)",
     &ServerOptions::keyRate},
    {"min-ticks-per-move", Kind::Number, 0, 1000,
     "fewest ticks a move, over 10 moves, to rank (default 2; 0: any)",
     &ServerOptions::minTicksPerMove},
    {"keep-alive", Kind::Number, 1, 3600, "seconds an idle connection stays open (default 3)",
     &ServerOptions::keepAlive},
    {"timeout", Kind::Number, 1, 3600, "seconds to read a request, to write an answer (default 5)",
     &ServerOptions::timeout},
    {"key-secret", Kind::Text, 0, 0,
     "what keys are hashed with (default: kept in the database)", nullptr,
     &ServerOptions::keySecret},
    {"trust-forwarded-for", Kind::Switch, 0, 0,
     "behind a proxy: the address is the last one of X-Forwarded-For"},
    {"clock", Kind::Time, 0, 0,
     "for tests: UTC time at start, YYYY-MM-DDTHH:MM:SS"},
};

// The variable is derived from the flag's name, so the two cannot drift apart: "max-body" gives
// TALMERO_SERVER_MAX_BODY.
std::string VariableOf(const char* name) {
  std::string variable = "TALMERO_SERVER_";
  for (const char* ch = name; *ch != '\0'; ++ch) {
    // ASCII lower case lies 32 above upper case ('m' is 109, 'M' is 77), so no locale is involved.
    variable += *ch == '-' ? '_' : static_cast<char>(*ch >= 'a' && *ch <= 'z' ? *ch - 32 : *ch);
  }
  return variable;
}

// Sets the option from its text; the reason when the text is not a value of it.
std::optional<std::string> Apply(const Option& option, const std::string& value,
                                 ServerOptions& options) {
  int64_t number = 0;
  // This switch only checks and the next one only writes, so a refused value leaves options as
  // they were.
  switch (option.kind) {
    case Kind::Number: {
      // from_chars stops at the first character that is no digit and reports a number too large
      // for int64_t, so the test below needs both end and error: "80x" reads 80 but ends before
      // the x.
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
      if (value.empty() || error != std::errc() || end != value.data() + value.size() ||
          number < option.low || number > option.high) {
        return "'" + value + "' is not a number from " + std::to_string(option.low) + " to " +
               std::to_string(option.high);
      }
      break;
    }
    case Kind::Time: {
      const std::optional<int64_t> second = ParseUtcTime(value);
      if (!second) return "'" + value + "' is not a time YYYY-MM-DDTHH:MM:SS";
      number = *second;
      break;
    }
    case Kind::Switch:
      // The empty text counts as on because a bare flag arrives here as "". A variable set to 0 or
      // no is refused rather than read as off.
      if (value != "" && value != "1" && value != "yes" && value != "true") {
        return "'" + value + "' is not 1, yes or true";
      }
      break;
    case Kind::Text:
      break;
  }
  switch (option.kind) {
    case Kind::Number:
      options.*option.number = number;
      break;
    case Kind::Text:
      options.*option.text = value;
      break;
    case Kind::Switch:
      options.trustForwardedFor = true;
      break;
    case Kind::Time:
      options.clock = number;
      break;
  }
  return std::nullopt;
}

// The match is exact and case-sensitive. The pointer leads into the constant table, so it stays
// valid for the whole run.
const Option* Named(std::string_view name) {
  for (const Option& option : Options) {
    if (name == option.name) return &option;
  }
  return nullptr;
}

}  // namespace

std::optional<int64_t> ParseUtcTime(std::string_view text) {
  if (text.ends_with('Z')) text.remove_suffix(1);
  // The length is tested first, which makes the fixed positions below it readable.
  if (text.size() != 19 || text[10] != 'T' || text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  const std::optional<int64_t> day = DayNumber(text.substr(0, 10));
  int parts[3] = {};
  for (int k = 0; k < 3; ++k) {
    // The hour, minute and second start at 11, 14 and 17.
    const std::string_view digits = text.substr(11 + 3 * k, 2);
    auto [end, error] = std::from_chars(digits.data(), digits.data() + 2, parts[k]);
    if (error != std::errc() || end != digits.data() + 2) return std::nullopt;
  }
  if (!day || parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
  // 1970-01-02T01:02:03 gives 86400 + 3600 + 120 + 3 = 90123.
  return *day * 86400 + parts[0] * 3600 + parts[1] * 60 + parts[2];
}

std::optional<ServerOptions> ParseServerOptions(
    const std::vector<std::string_view>& args,
    const std::function<std::optional<std::string>(const std::string&)>& environment,
    const BuildDefaults& defaults, std::string& problem) {
  ServerOptions options;
  // These come before both passes so that a variable or a flag can still replace them, even with
  // an empty text.
  options.site = defaults.site;
  options.lexicons = defaults.lexicons;
  for (const Option& option : Options) {
    const std::string variable = VariableOf(option.name);
    const std::optional<std::string> value = environment(variable);
    if (!value) continue;
    if (std::optional<std::string> why = Apply(option, *value, options)) {
      problem = variable + ": " + *why;
      return std::nullopt;
    }
  }
  for (std::string_view arg : args) {
    // Parsing goes on after these two, so a bad argument beside --help is still reported.
    if (arg == "--help" || arg == "--version") {
      (arg == "--help" ? options.help : options.version) = true;
      continue;
    }
    if (!arg.starts_with("--")) {
      problem = "'" + std::string(arg) + "' is not an option (see --help)";
      return std::nullopt;
    }
    // Only the first '=' splits, so a value may hold more of them, as a database URL with
    // parameters does.
    const std::size_t equals = arg.find('=');
    // In "--port=80" the '=' is at 6, which leaves 4 characters of name. It is never below 2,
    // since the argument starts with "--".
    const std::string_view name = arg.substr(2, equals == std::string_view::npos ? arg.npos : equals - 2);
    const Option* option = Named(name);
    if (option == nullptr) {
      problem = "unknown option '--" + std::string(name) + "' (see --help)";
      return std::nullopt;
    }
    // The two sides differ when a Switch has an '=' or another kind has none. "--site=" passes
    // with an empty value, while "--trust-forwarded-for=1" is refused although its variable takes
    // 1.
    if ((equals == std::string_view::npos) != (option->kind == Kind::Switch)) {
      problem = option->kind == Kind::Switch ? "--" + std::string(name) + " takes no value"
                                             : "--" + std::string(name) + " needs a value";
      return std::nullopt;
    }
    const std::string value(equals == std::string_view::npos ? "" : arg.substr(equals + 1));
    if (std::optional<std::string> why = Apply(*option, value, options)) {
      problem = "--" + std::string(name) + ": " + *why;
      return std::nullopt;
    }
  }
  return options;
}

std::string ServerUsage(const BuildDefaults& defaults) {
  std::string text =
      "usage: talmero-server [OPTION]...\n"
      "\n"
      "The score server of the board of the day: it serves the page, each day's boards, takes\n"
      "recorded daily games, replays each with the game's rules against its own word lists, and\n"
      "ranks the players of every board. Every option may also be given in the environment as\n"
      "TALMERO_SERVER_NAME (--max-body: TALMERO_SERVER_MAX_BODY); a flag wins. The PG* variables\n"
      "of PostgreSQL fill in what a postgresql:// database leaves out. A request rate or a key's\n"
      "games may come all at once, then at the rate. docs/SERVER.md tells everything.\n"
      "\n";
  // A new row of the table shows up in the help without a change here.
  for (const Option& option : Options) {
    std::string flag = std::string("  --") + option.name;
    if (option.kind == Kind::Number) flag += "=N";
    if (option.kind == Kind::Text) flag += "=TEXT";
    if (option.kind == Kind::Time) flag += "=TIME";
    // Pads short flags so the descriptions line up: "  --max-body=N" has 14 characters and gets 16
    // spaces. A longer flag is left whole, and the space added below still parts it from its text.
    if (flag.size() < 30) flag.resize(30, ' ');
    text += flag + " " + option.help + "\n";
  }
  text +=
      "  --help                       show this text\n"
      "  --version                    show the version\n"
      "\n"
      "Defaults of this build: --site=" + defaults.site + "\n"
      "                        --lexicons=" + defaults.lexicons + "\n"
      "\n"
      "Stops on SIGTERM or SIGINT once the answers in flight are sent. Exit codes: 0 stopped,\n"
      "1 cannot start (the file and the reason are named), 2 bad command line.\n";
  return text;
}
