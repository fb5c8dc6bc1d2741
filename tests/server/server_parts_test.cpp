// The score server's pieces on their own: the keyed hash of a key, names, the pace rule, the
// rate limits, the options, the page's files and the schema's version.
#include <gtest/gtest.h>

#include <filesystem>

#include "server/key_hash.h"
#include "server/pace.h"
#include "server/rate_limit.h"
#include "server/score_store.h"
#include "server/server_options.h"
#include "server/site_files.h"
#include "server/submission.h"
#include "support/test_directory.h"

namespace {

// Exercises the server's parts in isolation, with no server process started. The larger tests walk
// a table of inputs and expected answers in one loop, so a new case is usually a new row. The site
// and database tests first build real files in a TestDirectory, while the rate-limit and option
// tests are handed their time and environment as arguments. Problem texts are compared whole, so
// rewording a message in the server means changing it here too.
TEST(KeyHash, IsHmacSha256) {
  // RFC 4231, test cases 2 and 6 (a key longer than a block).
  EXPECT_EQ(HmacSha256Hex("Jefe", "what do ya want for nothing?"),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  // At 131 bytes this key exceeds SHA-256's 64-byte block, so HMAC hashes the key first; the
  // four-byte key above is merely padded.
  EXPECT_EQ(HmacSha256Hex(std::string(131, '\xaa'),
                          "Test Using Larger Than Block-Size Key - Hash Key First"),
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
  // Two secrets made in a row must differ, which a constant or a generator seeded alike on each
  // call would fail.
  EXPECT_NE(NewKeySecret(), NewKeySecret());
  EXPECT_EQ(NewKeySecret().size(), 64u);
}

TEST(KeyHash, TakesThirtyTwoHexDigitsInEitherCase) {
  EXPECT_EQ(NormalKey("0123456789ABCDEFabcdef0123456789"), "0123456789abcdefabcdef0123456789");
  // The bad keys are empty, 31 digits, 33 digits, 32 characters ending in 'g', and 32 characters
  // starting with a space. The last shows that spaces are refused rather than trimmed.
  for (const char* bad : {"", "0123456789abcdef0123456789abcde", "0123456789abcdef0123456789abcdef0",
                          "0123456789abcdef0123456789abcdeg", " 123456789abcdef0123456789abcdef"}) {
    EXPECT_FALSE(NormalKey(bad)) << bad;
  }
}

TEST(DisplayName, IsAHallOfFameName) {
  // A lone < or & is plain text: "a < b & c; d>" is taken, while something shaped like a tag, a
  // comment opening or an entity is markup. The last two rows get one answer for different
  // reasons: the euro sign is valid UTF-8 outside the code page, and C3h alone is an unfinished
  // UTF-8 sequence.
  const struct {
    std::string name;
    const char* problem;  // nullptr: taken
  } cases[] = {
      {"Ann", nullptr},
      {std::string(30, 'x'), nullptr},
      {"\xc3\xa9" + std::string(29, 'x'), nullptr},  // 30 characters, 31 bytes
      {"\xe2\x8c\x82 house", nullptr},               // U+2302, code page 437's 7Fh
      {"a < b & c; d>", nullptr},
      {"<i>x</i>", "the name holds markup (a tag or an entity): names are plain text"},
      {"Tom &amp; Jerry", "the name holds markup (a tag or an entity): names are plain text"},
      {"x<!--", "the name holds markup (a tag or an entity): names are plain text"},
      {std::string(31, 'x'), "the name has more than 30 characters"},
      {"", "the name is empty"},
      {"  ", "the name is only spaces"},
      {"a\tb", "the name holds a control character"},
      {"a\x7f", "the name holds a control character"},
      {"\xe2\x82\xac", "the name holds a character that the game's code page 437 does not have"},
      {"\xc3", "the name holds a character that the game's code page 437 does not have"},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> problem = NameProblem(c.name);
    // Both sides turn "no problem" into the word "taken", so one comparison catches a wrong
    // message, a missing one and an unexpected one.
    EXPECT_EQ(problem.value_or("taken"), c.problem ? c.problem : "taken") << c.name;
  }
}

// Every move is the same pick on the same cell, so the tests below vary nothing but the number of
// moves and their ticks.
std::vector<RecordedMove> MovesAt(const std::vector<int32_t>& ticks) {
  std::vector<RecordedMove> moves;
  for (int32_t tick : ticks) moves.push_back({{Move::Kind::Pick, {1, 1}}, tick, {}, {}, 0});
  return moves;
}

TEST(Pace, JudgesTheFastestTenMovesInARow) {
  // Ten moves have nine gaps, so at 2 ticks a move the least allowed span is 18: a span of 18
  // passes and 17 does not. In the fourth row the window from 50 to 59 spans 9 ticks, though the
  // game as a whole lasts 59. With fewer than ten moves the span is -1.
  const struct {
    std::vector<int32_t> ticks;
    int fastest;
    bool tooFast;
  } cases[] = {
      {{0, 1, 2, 3, 4, 5, 6, 7, 8}, -1, false},             // nine moves: not judged
      {{0, 2, 4, 6, 8, 10, 12, 14, 16, 18}, 18, false},      // two ticks a move
      {{0, 2, 4, 6, 8, 10, 12, 14, 16, 17}, 17, true},       // one tick short
      {{0, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59}, 9, true},  // a burst after a pause
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 400}, 0, true},
  };
  for (const auto& c : cases) {
    const Pace pace = PaceOf(MovesAt(c.ticks), 2);
    EXPECT_EQ(pace.fastestWindowTicks, c.fastest);
    EXPECT_EQ(pace.tooFast, c.tooFast);
  }
  // At 0 ticks a move even ten moves on one tick are not too fast, so a threshold of 0 turns the
  // judgement off.
  EXPECT_FALSE(PaceOf(MovesAt({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 0).tooFast);
}

TEST(RateLimit, LetsABurstThroughThenOneAtTheRate) {
  RateLimit limit(60, 3, 100);  // one a second, three at once
  // One time point serves the whole test and later moments are added to it, so the result does not
  // depend on how fast the machine runs.
  const auto start = RateLimit::Clock::now();
  int64_t retry = 0;
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(limit.Take("a", start, retry));
  EXPECT_FALSE(limit.Take("a", start, retry));
  // The wait is in seconds: 60 a minute gives one request back each second.
  EXPECT_EQ(retry, 1);
  EXPECT_TRUE(limit.Take("b", start, retry));  // each name has its own
  EXPECT_TRUE(limit.Take("a", start + std::chrono::milliseconds(1000), retry));
  // The request earned by 1000 ms was just taken, and by 1500 ms only half of the next has come
  // back.
  EXPECT_FALSE(limit.Take("a", start + std::chrono::milliseconds(1500), retry));
  // A rate of 0 means no limit, even with a burst of 0: a thousand requests at one instant pass.
  RateLimit none(0, 0, 100);
  for (int k = 0; k < 1000; ++k) EXPECT_TRUE(none.Take("a", start, retry));
}

TEST(RateLimit, ForgetsNamesBeyondItsRoom) {
  RateLimit limit(60, 1, 4);
  const auto start = RateLimit::Clock::now();
  int64_t retry = 0;
  // A hundred new names meet room for four, and each must still get its first request. Name 99
  // came last, so it is still remembered and its second request finds the burst of one spent.
  for (int k = 0; k < 100; ++k) EXPECT_TRUE(limit.Take(std::to_string(k), start, retry));
  // A name forgotten has its burst back: the limit is per address only while it has room.
  EXPECT_FALSE(limit.Take("99", start, retry));
}

// The environment is a map behind a lookup function, so the real variables of the test run cannot
// leak in. A name not in the map gives nullopt, which differs from a variable set to empty text.
std::optional<ServerOptions> Parse(const std::vector<std::string_view>& args,
                                   const std::map<std::string, std::string>& environment,
                                   std::string& problem) {
  return ParseServerOptions(
      args,
      [&](const std::string& name) -> std::optional<std::string> {
        const auto found = environment.find(name);
        return found == environment.end() ? std::nullopt : std::optional(found->second);
      },
      {"/site", "/lexicons"}, problem);
}

TEST(ServerOptions, FlagsOverTheEnvironmentOverTheDefaults) {
  std::string problem;
  const auto defaults = Parse({}, {}, problem);
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->port, 8080);
  EXPECT_EQ(defaults->site, "/site");
  EXPECT_EQ(defaults->database, "talmero-scores.sqlite");
  // The port is given both ways, and the flag's 9000 wins over the variable's 7000. The body limit
  // and the database come from the environment alone.
  const auto set = Parse({"--port=9000", "--trust-forwarded-for", "--clock=2027-01-02T03:04:05Z"},
                         {{"TALMERO_SERVER_PORT", "7000"},
                          {"TALMERO_SERVER_MAX_BODY", "4096"},
                          {"TALMERO_SERVER_DATABASE", "postgresql://localhost/scores"}},
                         problem);
  ASSERT_TRUE(set) << problem;
  EXPECT_EQ(set->port, 9000);
  EXPECT_EQ(set->maxBody, 4096);
  EXPECT_EQ(set->database, "postgresql://localhost/scores");
  EXPECT_TRUE(set->trustForwardedFor);
  // 2027-01-01T00:00:00Z is 1798761600 in Unix time; one day (86400) and 3:04:05 (11045) more give
  // this number.
  EXPECT_EQ(set->clock, 1798859045);
}

TEST(ServerOptions, NamesWhatIsWrong) {
  // A message starts from where the value was given, the flag or the variable, so the user knows
  // which one to correct. 65536 is one past the last port, and 2027-02-30 has the right shape but
  // is no day.
  const struct {
    std::vector<std::string_view> args;
    std::map<std::string, std::string> environment;
    const char* problem;
  } cases[] = {
      {{"--bogus=1"}, {}, "unknown option '--bogus' (see --help)"},
      {{"serve"}, {}, "'serve' is not an option (see --help)"},
      {{"--port=65536"}, {}, "--port: '65536' is not a number from 0 to 65535"},
      {{"--port"}, {}, "--port needs a value"},
      {{"--trust-forwarded-for=1"}, {}, "--trust-forwarded-for takes no value"},
      {{"--clock=2027-02-30T00:00:00"}, {}, "--clock: '2027-02-30T00:00:00' is not a time YYYY-MM-DDTHH:MM:SS"},
      {{}, {{"TALMERO_SERVER_THREADS", "many"}}, "TALMERO_SERVER_THREADS: 'many' is not a number from 1 to 1024"},
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that a message left by one case cannot satisfy the next.
    std::string problem;
    EXPECT_FALSE(Parse(c.args, c.environment, problem));
    EXPECT_EQ(problem, c.problem);
  }
}

TEST(SiteFiles, ServesTheDirectoryAndNothingOutsideIt) {
  TestDirectory directory("server", TestDirectory::Current::Kept);
  directory.Write("site/index.html", "<p>page</p>");
  directory.Write("site/game.js", "js");
  directory.Write("site/game.js.gz", "packed");
  directory.Write("site/sub/index.html", "sub");
  directory.Write("site/.hidden", "no");
  directory.Write("secret.txt", "secret");
  std::filesystem::create_symlink(directory / "secret.txt", directory / "site/out.txt");
  // This link leads to the parent of site/, so /up/secret.txt leaves the site without a '..' in
  // it. Checking the text of the path is not enough; the links have to be resolved.
  std::filesystem::create_symlink(directory.Path(), directory / "site/up");
  std::filesystem::create_symlink(directory / "site/game.js", directory / "site/in.js");
  const SiteFiles site(directory / "site");
  // game.js has a packed copy beside it, which is served when gzip is accepted, still under the
  // type of the unpacked file. index.html has none, so the plain file is served even then.
  const struct {
    const char* path;
    bool gzip;
    const char* file;  // relative to site/, nullptr: not served
    const char* type;
  } cases[] = {
      {"/", false, "index.html", "text/html; charset=utf-8"},
      {"/game.js", false, "game.js", "text/javascript; charset=utf-8"},
      {"/game.js", true, "game.js.gz", "text/javascript; charset=utf-8"},
      {"/index.html", true, "index.html", "text/html; charset=utf-8"},
      {"/sub/", false, "sub/index.html", "text/html; charset=utf-8"},
      {"/sub", false, "sub/index.html", "text/html; charset=utf-8"},
      {"/in.js", false, "game.js", "text/javascript; charset=utf-8"},  // a link that stays inside
      {"/out.txt", false, nullptr, ""},
      {"/up/secret.txt", false, nullptr, ""},
      {"/.hidden", false, nullptr, ""},
      {"/../secret.txt", false, nullptr, ""},
      {"/sub/../../secret.txt", false, nullptr, ""},
      {"//etc/passwd", false, nullptr, ""},
      {"/missing.js", false, nullptr, ""},
      {"relative", false, nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const std::optional<SiteFile> file = site.Find(c.path, c.gzip);
    // Fatal on purpose: the lines below build a path from c.file, which is null in the refused
    // cases.
    ASSERT_EQ(file.has_value(), c.file != nullptr);
    if (!file) continue;
    // The expected path is resolved as well, as the test directory may itself lie behind a link.
    EXPECT_EQ(file->path, std::filesystem::canonical(directory / "site" / c.file));
    EXPECT_EQ(file->type, c.type);
    EXPECT_EQ(file->gzip, std::string(c.file).ends_with(".gz"));
  }
  // Any '..' segment counts, even in "/a/../b", which would end up inside; "..b" is an ordinary
  // name.
  EXPECT_TRUE(PathClimbs("/a/../b"));
  EXPECT_TRUE(PathClimbs("/.."));
  EXPECT_FALSE(PathClimbs("/a/..b/c"));
}

TEST(ScoreStore, RefusesADatabaseOfANewerSchema) {
  TestDirectory directory("server", TestDirectory::Current::Kept);
  const std::string file = directory.In("scores.sqlite");
  // Opening creates the file and its tables; the store is let go at once, before the test writes
  // to the file itself.
  ScoreStore::Open(file).reset();
  {
    auto database = OpenSqlDatabase(file);
    // A row of version 99 makes the file look as if a later server had migrated it.
    database->Connect()->Run("INSERT INTO schema_migrations VALUES (99, 0)", {});
  }
  try {
    ScoreStore::Open(file);
    FAIL() << "opened a database of schema version 99";
  } catch (const SqlError& error) {
    EXPECT_STREQ(error.what(),
                 "the database has schema version 99; this server knows versions up to 1");
  }
}

TEST(ScoreStore, KeepsItsSecretAndMigratesOnce) {
  TestDirectory directory("server", TestDirectory::Current::Kept);
  const std::string file = directory.In("scores.sqlite");
  const std::string secret = ScoreStore::Open(file)->KeySecret();
  EXPECT_EQ(secret.size(), 64u);
  // The secret is read back through a second opening, so it has to come from the file and not from
  // memory.
  EXPECT_EQ(ScoreStore::Open(file)->KeySecret(), secret);
  auto rows = OpenSqlDatabase(file)->Connect()->Run("SELECT version FROM schema_migrations", {});
  // The store has been opened twice by now; a single row shows that the second opening did not
  // migrate again.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "1");
}

}  // namespace
