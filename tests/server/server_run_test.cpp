// talmero-server on 127.0.0.1, on SQLite and (under pg_virtualenv) on PostgreSQL: recorded daily
// games accepted and ranked, changed games and bad input refused with the reason and nothing
// stored, one ranked game per key, the day's window, the pace flag, and a stop on SIGTERM.
#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <functional>
#include <thread>

#include "rules/daily.h"
#include "server/server_fixture.h"
#include "server/server_process.h"

namespace {

using nlohmann::json;

// Plays whole exchanges with a real server process over HTTP, once for each kind of database.
// SetUp makes the database, Start runs a server on it, and the tests post recorded games and read
// the answers and the ranking back. The games come from TestGame(Play(date, number)), so their
// scores are not written here; where the order matters, the tests compare the scores first. The
// expectations rest on an empty database at the start of each test and on a server clock at about
// noon UTC on TestDate.
class ScoreServerRun : public ::testing::TestWithParam<Backend> {
 protected:
  // A skip here also keeps the test's body from running, so database_ is not used before it is
  // set. The tests count players from zero and therefore need a database with no games in it.
  void SetUp() override {
    if (GetParam() == Backend::Postgres && !PostgresAvailable()) {
      GTEST_SKIP() << "PostgreSQL runs under pg_virtualenv (ctest: server_postgresql)";
    }
    database_ = NewDatabase(GetParam(), directory_);
  }

  // Each call uses the same database_, so a test can start a second server on the games of the
  // first. The check is EXPECT because a fatal assertion cannot be used in a function that returns
  // a value; a server that did not come up is still returned, with its log in the failure.
  std::unique_ptr<ServerProcess> Start(const std::vector<std::string>& more = {}) {
    auto server = std::make_unique<ServerProcess>(ServerArguments(directory_, database_, more),
                                                  directory_.Path());
    EXPECT_TRUE(server->Serving()) << server->Log();
    return server;
  }

  // With a key the answer also holds that player's own rank, percentile and score; without one
  // these stay null and the top list is the same.
  json Ranking(int port, const std::string& key = "") {
    const Answer answer = Get(port, std::string(BoardPath) + "/ranking" +
                                        (key.empty() ? "" : "?around=" + key));
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.json;
  }

  // The servers run and write their logs in this folder. They are locals of the test bodies, so
  // they are stopped before the fixture and this member are destroyed.
  TestDirectory directory_{"server", TestDirectory::Current::Kept};
  std::string database_;
};

std::string Games() { return std::string(BoardPath) + "/games"; }

std::string Replay(const GameRecord& record) { return FormatRecord(record); }

TEST_P(ScoreServerRun, AcceptsARecordedDailyGameAndRanksIt) {
  auto server = Start();
  const GameRecord first = TestGame(Play(TestDate, 1));
  const GameRecord second = TestGame(Play(TestDate, 2));
  // The expectations below know only better and worse. Equal scores would share rank 1 and fit
  // neither branch, so the test ends here if the two games stop differing.
  ASSERT_NE(*first.score, *second.score);

  const Answer one = Post(server->Port(), Games(), Body("Ann", Key(1), Replay(first)));
  ASSERT_EQ(one.status, 200) << one.body;
  EXPECT_EQ(one.json["status"], "accepted");
  EXPECT_EQ(one.json["score"], *first.score);
  EXPECT_EQ(one.json["words"], *first.words);
  EXPECT_EQ(one.json["rank"], 1);
  EXPECT_EQ(one.json["percentile"], 100.0);
  EXPECT_EQ(one.json["players"], 1);
  EXPECT_EQ(one.json["flagged"], false);

  const Answer two = Post(server->Port(), Games(), Body("Bob", Key(2), Replay(second)));
  ASSERT_EQ(two.status, 200) << two.body;
  // Which game wins follows from the play and is worked out here. The percentile is the share of
  // players who score no higher: of two players the better is at 2/2, 100, and the other at 1/2,
  // 50.
  const bool secondBetter = *second.score > *first.score;
  EXPECT_EQ(two.json["rank"], secondBetter ? 1 : 2);
  EXPECT_EQ(two.json["percentile"], secondBetter ? 100.0 : 50.0);
  EXPECT_EQ(two.json["players"], 2);

  // The first key is asked about again after the second game has come in: its rank may have
  // slipped from 1 to 2, so it has to be counted anew.
  const json ranking = Ranking(server->Port(), Key(1));
  EXPECT_EQ(ranking["players"], 2);
  EXPECT_EQ(ranking["rank"], secondBetter ? 2 : 1);
  EXPECT_EQ(ranking["percentile"], secondBetter ? 50.0 : 100.0);
  EXPECT_EQ(ranking["score"], *first.score);
  ASSERT_EQ(ranking["top"].size(), 2u);
  EXPECT_EQ(ranking["top"][0]["name"], secondBetter ? "Bob" : "Ann");
  EXPECT_EQ(ranking["top"][1]["rank"], 2);
  const json anonymous = Ranking(server->Port());
  EXPECT_TRUE(anonymous["rank"].is_null());
  EXPECT_EQ(anonymous["top"], ranking["top"]);
}

TEST_P(ScoreServerRun, TiesShareARankAndThePercentileCountsThem) {
  auto server = Start();
  const GameRecord game = TestGame(Play(TestDate, 3));
  const GameRecord other = TestGame(Play(TestDate, 4));
  // Picks the lower and the higher game whichever way the two scores fall; the ranks below need
  // them to differ.
  const GameRecord& low = *game.score < *other.score ? game : other;
  const GameRecord& high = *game.score < *other.score ? other : game;
  // Three players with the high score, one with the low: the high ones share rank 1 and are at
  // the 100th percentile, the low one is rank 4, at 25.
  for (int k = 1; k <= 3; ++k) {
    ASSERT_EQ(Post(server->Port(), Games(), Body("P" + std::to_string(k), Key(k), Replay(high))).status,
              200);
  }
  const Answer last = Post(server->Port(), Games(), Body("Low", Key(4), Replay(low)));
  // A rank is one more than the number of better games, so three ties at the top leave 2 and 3
  // unused. Only the low player scores no higher than the low score, one of four, which gives 25.
  EXPECT_EQ(last.json["rank"], 4);
  EXPECT_EQ(last.json["percentile"], 25.0);
  const json ranking = Ranking(server->Port(), Key(2));
  EXPECT_EQ(ranking["rank"], 1);
  EXPECT_EQ(ranking["percentile"], 100.0);
  std::vector<int> ranks;
  for (const json& entry : ranking["top"]) ranks.push_back(entry["rank"]);
  EXPECT_EQ(ranks, (std::vector<int>{1, 1, 1, 4}));
  EXPECT_EQ(ranking["top"][0]["name"], "P1");  // ties in the order they came
}

// One way to spoil a valid game: change edits a copy of it, and reason is a piece of text that the
// server's answer must contain.
struct Change {
  const char* what;
  std::function<void(GameRecord&)> change;
  int status;
  const char* reason;
};

TEST_P(ScoreServerRun, RefusesAChangedGameWithTheReason) {
  auto server = Start();
  const GameRecord game = TestGame(Play(TestDate, 5));
  // This game and the next are valid in themselves. They are refused because they are sent to the
  // path of another mode or another day.
  const GameRecord wordVex = TestGame(Play(TestDate, 5, 1));
  const GameRecord nextDay = TestGame(Play("2027-03-15", 5));
  const std::vector<Change> changes = {
      {"a pick moved where the rule refuses it",
       [](GameRecord& r) {
         // Puts the second pick at least two columns away from the first, wherever the first was:
         // from column 4 it goes to column 1, and from column 1 or 2 to a column no lower than 5.
         r.moves[1].move.cell = r.moves[0].move.cell.column > 2 ? Cell{1, 1} : Cell{5, 7};
       },
       422, "the game does not hold: move 2 (line 10): the BagoVex rule does not let cell"},
      {"a tick running backwards", [](GameRecord& r) { r.moves[2].tick = 0; }, 422,
       "move 3 (line 11): tick 0 comes before"},
      {"the score", [](GameRecord& r) { *r.score += 1; }, 422, "the result claims"},
      {"the number of words", [](GameRecord& r) { *r.words += 1; }, 422, "the result claims"},
      {"a clock read", [](GameRecord& r) {
         // Not every move carries a clock reading, so the loop looks for the first that does and
         // shifts that one alone.
         for (RecordedMove& m : r.moves) {
           if (m.clockRead) {
             *m.clockRead += 50;
             break;
           }
         }
       },
       422, "the clock cannot have read"},
      {"a letter of the board",
       [](GameRecord& r) { r.board.letters[1][1] = r.board.letters[1][1] == 'Q' ? 'X' : 'Q'; }, 422,
       "the game's board is not the day's board"},
      {"the seed", [](GameRecord& r) { r.seed += 1; }, 422, "is not the day's board, seed"},
      {"the game of the run", [](GameRecord& r) { r.game = 2; }, 422, "(game 2) is not the day's"},
      {"the date", [](GameRecord& r) { r.daily = "2027-03-13"; }, 422,
       "played on the board of 2027-03-13, not of 2027-03-14"},
      {"the next day's game", [&](GameRecord& r) { r = nextDay; }, 422,
       "played on the board of 2027-03-15"},
      {"not a daily game", [](GameRecord& r) { r.daily.clear(); }, 422, "not a daily game"},
      {"the mode", [&](GameRecord& r) { r = wordVex; }, 422, "played in WordVex, not BagoVex"},
      {"the word list's version", [](GameRecord& r) { r.wordListHash[0] ^= 1; }, 422,
       "another TALENG.LEX than the server's"},
      {"another word list", [](GameRecord& r) { r.wordList = "TALDEU.LEX"; }, 422,
       "played with TALDEU.LEX, not TALENG.LEX"},
      {"no result", [](GameRecord& r) { r.score.reset(); r.words.reset(); }, 422,
       "not played to its end"},
  };
  int key = 100;  // a key for each, as a key may send only so many games a minute
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // A fresh copy each time, so that each refusal is caused by one change and not by one left
    // over from an earlier case.
    GameRecord changed = game;
    change.change(changed);
    const Answer answer = Post(server->Port(), Games(), Body("Eve", Key(++key), Replay(changed)));
    EXPECT_EQ(answer.status, change.status) << answer.body;
    EXPECT_EQ(answer.json["status"], "refused");
    // Only a part of the reason is looked for, as the rest can hold values that depend on the game
    // played.
    EXPECT_NE(answer.json["reason"].get<std::string>().find(change.reason), std::string::npos)
        << answer.json["reason"];
  }
  // Two good records joined are still a readable replay, but a request is for one game. That is a
  // fault of the request, answered with 400, where a game that does not hold gets 422.
  const Answer twoGames =
      Post(server->Port(), Games(), Body("Eve", Key(9), Replay(game) + Replay(game)));
  EXPECT_EQ(twoGames.status, 400);
  EXPECT_EQ(twoGames.json["reason"], "the replay holds 2 games; one game, please");
  // Each refusal above came from a key of its own, so a game stored by mistake would show up as a
  // player here.
  EXPECT_EQ(Ranking(server->Port())["players"], 0);
  // The game itself, unchanged, holds.
  EXPECT_EQ(Post(server->Port(), Games(), Body("Eve", Key(9), Replay(game))).status, 200);
}

TEST_P(ScoreServerRun, RefusesASecondRankedGameOfAKey) {
  auto server = Start();
  const GameRecord first = TestGame(Play(TestDate, 6));
  const GameRecord second = TestGame(Play(TestDate, 7));
  ASSERT_EQ(Post(server->Port(), Games(), Body("Ann", Key(1), Replay(first))).status, 200);
  const Answer again = Post(server->Port(), Games(), Body("Ann", Key(1), Replay(second)));
  EXPECT_EQ(again.status, 409);
  EXPECT_EQ(again.json["reason"], "this key has a ranked game on this board already");
  // The same key in upper case is the same key.
  std::string upper = Key(1);
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char may hold.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  EXPECT_EQ(Post(server->Port(), Games(), Body("Ann", upper, Replay(second))).status, 409);
  // The same game sent again (its answer lost on the way) is answered as before.
  const Answer resent = Post(server->Port(), Games(), Body("Ann", Key(1), Replay(first)));
  // The same game from the same key gets 200 and its rank, not the 409 of a different game, so a
  // client that lost the answer can simply send again.
  EXPECT_EQ(resent.status, 200);
  EXPECT_EQ(resent.json["sent_before"], true);
  EXPECT_EQ(resent.json["rank"], 1);
  // Of the four games sent so far one counts, and its score is still the first one's: a later game
  // does not replace it.
  const json ranking = Ranking(server->Port(), Key(1));
  EXPECT_EQ(ranking["players"], 1);
  EXPECT_EQ(ranking["score"], *first.score);
  // On another board the key plays again.
  const GameRecord tomorrow = TestGame(Play("2027-03-13", 6));
  EXPECT_EQ(Post(server->Port(), "/api/daily/2027-03-13/TALENG/BagoVex/games",
                 Body("Ann", Key(1), Replay(tomorrow)))
                .status,
            200);
}

// One bad request and its exact answer. The reason is compared whole here, unlike in Change, and
// an empty body selects a GET, so a POST without a body cannot be written as a row.
struct BadRequest {
  const char* what;
  std::string path;
  std::string body;  // empty: a GET
  int status;
  std::string reason;
};

TEST_P(ScoreServerRun, BadInputGetsAShortReasonAndChangesNothing) {
  auto server = Start();
  // A good game goes into the rows that test another field, so that the field under test is what
  // gets them refused.
  const std::string game = Replay(TestGame(Play(TestDate, 8)));
  // Pasted into a statement, this text would close the quoted value and drop the table. It is
  // tried as the key, the replay and the ranking's key, and similar text goes into the parts of
  // the path.
  const std::string sql = "x'); DROP TABLE games; --";
  // The 20000 nested brackets are well-formed JSON, so the answer is about the type, and the
  // parser has to survive the depth. The body with byte FFh is spelled out by hand because
  // nlohmann's dump throws on text that is not UTF-8. In the paths, %2e%2e has to be decoded
  // before the check for '..' to see it.
  const std::vector<BadRequest> requests = {
      {"malformed JSON", Games(), "{\"name\": \"Ann\", ", 400, "the body is not well-formed JSON"},
      {"JSON that is no object", Games(), "[\"Ann\"]", 400, "the body is not a JSON object"},
      {"a field too many", Games(), json{{"name", "A"}, {"key", Key(1)}, {"replay", game}, {"x", "1"}}.dump(),
       400, "the body has a field 'x'; it holds name, key and replay only"},
      {"a field missing", Games(), json{{"name", "A"}, {"key", Key(1)}}.dump(), 400,
       "the body has no field replay"},
      {"a number for a string", Games(), json{{"name", 7}, {"key", Key(1)}, {"replay", game}}.dump(),
       400, "the field name is not a string"},
      {"deeply nested JSON", Games(), std::string(20000, '[') + std::string(20000, ']'), 400,
       "the body is not a JSON object"},
      {"a huge body", Games(), Body("Ann", Key(1), game + std::string(200000, '#')), 413,
       "the body is larger than 131072 bytes"},
      {"a name with a control byte", Games(), Body("Ann\x01", Key(1), game), 400,
       "the name holds a control character"},
      {"a name with a line feed", Games(), Body("Ann\nBob", Key(1), game), 400,
       "the name holds a control character"},
      {"a name with DEL", Games(), Body("Ann\x7f", Key(1), game), 400,
       "the name holds a control character"},
      {"a name of 31 characters", Games(), Body(std::string(31, 'a'), Key(1), game), 400,
       "the name has more than 30 characters"},
      {"a name outside code page 437", Games(), Body("\xe6\x97\xa5", Key(1), game), 400,
       "the name holds a character that the game's code page 437 does not have"},
      {"a name that is not UTF-8", Games(), "{\"name\":\"\xff\",\"key\":\"" + Key(1) + "\",\"replay\":\"\"}",
       400, "the body is not well-formed JSON"},
      {"an empty name", Games(), Body("", Key(1), game), 400, "the name is empty"},
      {"a name with markup", Games(), Body("<b>Bold</b>", Key(1), game), 400,
       "the name holds markup (a tag or an entity): names are plain text"},
      {"a name of spaces", Games(), Body("   ", Key(1), game), 400, "the name is only spaces"},
      {"SQL in the key", Games(), Body("Ann", sql, game), 400, "the key is not 32 hex digits"},
      {"a short key", Games(), Body("Ann", Key(1).substr(1), game), 400, "the key is not 32 hex digits"},
      {"SQL in the replay", Games(), Body("Ann", Key(1), sql), 400,
       "the replay is not a recorded game: line 1: not a recorded game: it does not start with "
       "'talmero-record 1'"},
      {"SQL in the date", "/api/daily/2027-03-14'%20OR%20'1'='1/TALENG/BagoVex/games",
       Body("Ann", Key(1), game), 400, "the date '2027-03-14' OR '1'='1' is not a date YYYY-MM-DD"},
      {"SQL in the language", "/api/daily/2027-03-14/TALENG'--/BagoVex/games",
       Body("Ann", Key(1), game), 404, "the server has no word list 'TALENG'--'"},
      {"SQL in the mode", "/api/daily/2027-03-14/TALENG/BagoVex;DROP%20TABLE%20games/games",
       Body("Ann", Key(1), game), 404, "there is no mode 'BagoVex;DROP TABLE games' (EasyVex, WordVex, BagoVex)"},
      {"SQL in the ranking's key", std::string(BoardPath) + "/ranking?around=" + httplib::detail::encode_query_param(sql), "",
       400, "around: the key is not 32 hex digits"},
      {"an unknown mode", "/api/daily/2027-03-14/TALENG/MegaVex", "", 404,
       "there is no mode 'MegaVex' (EasyVex, WordVex, BagoVex)"},
      {"an unknown language", "/api/daily/2027-03-14/TALXYZ/BagoVex", "", 404,
       "the server has no word list 'TALXYZ'"},
      {"a day that does not exist", "/api/daily/2027-02-30/TALENG/BagoVex", "", 400,
       "the date '2027-02-30' is not a date YYYY-MM-DD"},
      {"a path with ..", "/api/daily/2027-03-14/../TALENG/BagoVex/games", Body("Ann", Key(1), game),
       400, "the path holds '..'"},
      {"a page path with ..", "/../../etc/passwd", "", 400, "the path holds '..'"},
      {"a path with an encoded ..", "/%2e%2e/%2e%2e/etc/passwd", "", 400, "the path holds '..'"},
      {"an API path that is not there", "/api/daily", "", 404, "there is nothing at this path"},
  };
  for (const BadRequest& request : requests) {
    SCOPED_TRACE(request.what);
    const Answer answer = request.body.empty() ? Get(server->Port(), request.path)
                                               : Post(server->Port(), request.path, request.body);
    EXPECT_EQ(answer.status, request.status) << answer.body;
    EXPECT_EQ(answer.json["status"], "refused") << answer.body;
    EXPECT_EQ(answer.json["reason"], request.reason);
    // A short answer shows that the server does not send a large input back, such as the body of
    // more than 200000 bytes.
    EXPECT_LT(answer.body.size(), 200u);
  }
  // Many of these requests held a valid game under Key(1). No players now means that none of them
  // was stored as a ranked game, and the next request shows that the key is still free.
  EXPECT_EQ(Ranking(server->Port())["players"], 0);
  // The server and its tables are as they were: the game is taken now.
  EXPECT_EQ(Post(server->Port(), Games(), Body("Ann", Key(1), game)).status, 200);
}

TEST_P(ScoreServerRun, NamesAreStoredAndSentBackAsTheTextTheyAre) {
  auto server = Start();
  // SQL and the characters of markup are printable text of the Hall of Fame, so they are names
  // like any other: kept as bound values, sent back in JSON, and shown by the page as text.
  const std::vector<std::string> names = {"x < y & z > w", "x'); DROP TABLE games; --",
                                          "Ren\xc3\xa9 \xc3\x9f \xc2\xbd"};
  // Each name comes with its own key and its own game, so all three must be ranked side by side.
  // The third name has letters outside ASCII that code page 437 does have.
  for (std::size_t k = 0; k < names.size(); ++k) {
    const GameRecord game = TestGame(Play(TestDate, static_cast<uint32_t>(20 + k)));
    const Answer answer =
        Post(server->Port(), Games(), Body(names[k], Key(static_cast<int>(k)), Replay(game)));
    ASSERT_EQ(answer.status, 200) << answer.body;
  }
  const Answer ranking = Get(server->Port(), std::string(BoardPath) + "/ranking");
  EXPECT_EQ(ranking.json["players"], 3);
  std::vector<std::string> shown;
  for (const json& entry : ranking.json["top"]) shown.push_back(entry["name"]);
  // The ranking is ordered by score, which this test does not fix, so both lists are sorted before
  // they are compared.
  std::sort(shown.begin(), shown.end());
  std::vector<std::string> sent = names;
  std::sort(sent.begin(), sent.end());
  EXPECT_EQ(shown, sent);
  const auto type = ranking.headers.find("Content-Type");
  ASSERT_NE(type, ranking.headers.end());
  EXPECT_EQ(type->second, "application/json");
  // With nosniff a browser keeps to the JSON type above instead of guessing another from the
  // content, which may hold a player's < and >.
  EXPECT_EQ(ranking.headers.find("X-Content-Type-Options")->second, "nosniff");
}

TEST_P(ScoreServerRun, TakesGamesFromTheDaysStartUntilADayAfterItsEnd) {
  auto server = Start();
  // The clock stands within 2027-03-14. The board of the 13th ended at 00:00 that day and takes
  // games for 24 hours more; that of the 12th ended a day earlier, so its extra day is just over.
  // The 15th has not begun.
  const struct {
    const char* date;
    int status;
    const char* reason;
  } days[] = {
      {"2027-03-15", 403, "the board of 2027-03-15 is not out yet"},
      {"2027-03-12", 403, "games for 2027-03-12 were taken until a day after its end (UTC); that is past"},
      {"2027-03-13", 200, ""},
      {"2027-03-14", 200, ""},
  };
  for (const auto& day : days) {
    SCOPED_TRACE(day.date);
    const std::string path = std::string("/api/daily/") + day.date + "/TALENG/BagoVex";
    // Key(1) is used for each day, which works because a key's ranked game counts for one board
    // only.
    const Answer answer =
        Post(server->Port(), path + "/games", Body("Ann", Key(1), Replay(TestGame(Play(day.date, 9)))));
    EXPECT_EQ(answer.status, day.status) << answer.body;
    if (day.status != 200) {
      EXPECT_EQ(answer.json["reason"], day.reason);
    }
  }
  const Answer early = Get(server->Port(), "/api/daily/2027-03-15/TALENG/BagoVex");
  EXPECT_EQ(early.status, 403);
  EXPECT_EQ(early.json["reason"], "the board of 2027-03-15 is not out yet");
  // The ranking path has to refuse a coming day as well, not just the path of the board.
  EXPECT_EQ(Get(server->Port(), "/api/daily/2027-03-15/TALENG/BagoVex/ranking").status, 403);
  const Answer past = Get(server->Port(), "/api/daily/2027-03-01/TALENG/BagoVex");
  EXPECT_EQ(past.status, 200);  // an old board can still be looked at
  // The flag tells a client that the day is closed to games without its having to send one and be
  // refused.
  EXPECT_EQ(past.json["taking_games"], false);
}

TEST_P(ScoreServerRun, AGameFasterThanAPersonIsKeptButNotRanked) {
  auto server = Start();
  DailyGamePlay fast = Play(TestDate, 10);
  // Equal bounds fix the pace exactly. Ten picks have nine gaps, so they take 9 ticks where the
  // server wants at least 18.
  fast.fewestTicks = fast.mostTicks = 1;  // a pick each tick, 55 ms
  const Answer flagged = Post(server->Port(), Games(), Body("Bot", Key(1), Replay(TestGame(fast))));
  ASSERT_EQ(flagged.status, 200) << flagged.body;
  // A flagged game is not an error: the answer is 200 and "accepted", and the sender learns the
  // rest from the flag, the null rank and the note.
  EXPECT_EQ(flagged.json["status"], "accepted");
  EXPECT_EQ(flagged.json["flagged"], true);
  EXPECT_TRUE(flagged.json["rank"].is_null());
  EXPECT_EQ(flagged.json["players"], 0);
  EXPECT_EQ(flagged.json["note"],
            "10 moves in a row took 9 ticks; the server ranks games of at least 2 ticks a move: "
            "the game is kept but not ranked");
  DailyGamePlay quickest = Play(TestDate, 10);
  quickest.fewestTicks = quickest.mostTicks = 2;  // just at the threshold
  // Sent with the key of the flagged game and still ranked: a game kept without a rank does not
  // use up the key's place on the board. At 2 ticks a pick, ten moves take 18 ticks, which is not
  // below the limit.
  const Answer ranked = Post(server->Port(), Games(), Body("Quick", Key(1), Replay(TestGame(quickest))));
  EXPECT_EQ(ranked.json["flagged"], false) << ranked.body;
  EXPECT_EQ(ranked.json["rank"], 1);
  // Two games are stored by now, but the flagged one is not counted as a player.
  EXPECT_EQ(Ranking(server->Port())["players"], 1);
}

TEST_P(ScoreServerRun, TheDaysBoardIsTheOneTheRulesDeal) {
  auto server = Start();
  const ShippedList& english = Shipped("TALENG.LEX");
  // The test deals the board itself and compares the server's answer with it. The 2 is the mode
  // that the server calls BagoVex; the word list and its hash go in too, so both sides must use
  // the same list.
  const DailyBoard day = DailyBoardFor(TestDate, 2, english.list, english.hash);
  const Answer answer = Get(server->Port(), BoardPath);
  ASSERT_EQ(answer.status, 200) << answer.body;
  EXPECT_EQ(answer.json["date"], TestDate);
  EXPECT_EQ(answer.json["language"], "TALENG");
  EXPECT_EQ(answer.json["language_name"], "English");
  EXPECT_EQ(answer.json["mode"], "BagoVex");
  EXPECT_EQ(answer.json["list"], "TALENG.LEX");
  EXPECT_EQ(answer.json["list_sha256"], english.hash);
  EXPECT_EQ(answer.json["seed"], day.seed);
  EXPECT_EQ(answer.json["attempt"], day.attempt);
  EXPECT_EQ(answer.json["words"], day.words);
  std::string rows;
  // Joins the rows with '/' to get the form that BoardRows gives.
  for (const json& row : answer.json["board"]) rows += (rows.empty() ? "" : "/") + row.get<std::string>();
  EXPECT_EQ(rows, BoardRows(day.board));
  const int64_t toNext = answer.json["seconds_to_next_board"];
  // At noon the next board is 12 hours, or 43200 seconds, away. The clock runs on while the server
  // starts and answers, so up to 100 seconds less is accepted.
  EXPECT_LE(toNext, 43200);
  EXPECT_GT(toNext, 43100);
  EXPECT_EQ(answer.json["taking_games"], true);
  // The day ends at 00:00 on the 15th, and games are taken for one day more.
  EXPECT_EQ(answer.json["games_taken_until"], "2027-03-16T00:00:00Z");
  const Answer health = Get(server->Port(), "/api/health");
  EXPECT_EQ(health.status, 200);
  EXPECT_EQ(health.json["status"], "ok");
  EXPECT_EQ(health.json["database"], GetParam() == Backend::Sqlite ? "sqlite" : "postgresql");
  EXPECT_EQ(health.json["word_lists"], (json{"TALDEU", "TALENG"}));
}

TEST_P(ScoreServerRun, LogsOneLinePerRequestWithoutKeyOrName) {
  auto server = Start();
  const std::string name = "Zanzibar Quux";
  const std::string replay = Replay(TestGame(Play(TestDate, 11)));
  // The four requests are an accepted game, a refused one, a ranking with the key in its query and
  // a health check; the key could slip into the log by the body or by the address.
  Post(server->Port(), Games(), Body(name, Key(77), replay));
  Post(server->Port(), Games(), Body(name, Key(77), "garbage"));
  Get(server->Port(), std::string(BoardPath) + "/ranking?around=" + Key(77));
  Get(server->Port(), "/api/health");
  // The server is stopped before the log is read, so that the last lines are in it. Exit code 0
  // means it handled SIGTERM; death by the signal would give 143.
  EXPECT_EQ(server->Stop(SIGTERM), 0) << server->Log();
  const std::string log = server->Log();
  EXPECT_EQ(log.find(Key(77)), std::string::npos) << log;
  EXPECT_EQ(log.find("Zanzibar"), std::string::npos) << log;
  int requests = 0;
  // Counts requests by the client's address. The spaces on both sides keep out an address followed
  // by a port, as in a URL.
  for (std::size_t at = log.find(" 127.0.0.1 "); at != std::string::npos;
       at = log.find(" 127.0.0.1 ", at + 1)) {
    ++requests;
  }
  EXPECT_EQ(requests, 4) << log;
  EXPECT_NE(log.find("POST /api/daily/2027-03-14/TALENG/BagoVex/games 200 "), std::string::npos);
  EXPECT_NE(log.find("POST /api/daily/2027-03-14/TALENG/BagoVex/games 400 "), std::string::npos);
  // The path is logged without its query, which is where the key was.
  EXPECT_NE(log.find("GET /api/daily/2027-03-14/TALENG/BagoVex/ranking 200 "), std::string::npos);
  EXPECT_NE(log.find("talmero-server: stopped on SIGTERM"), std::string::npos);
}

TEST_P(ScoreServerRun, SigtermWithGamesInFlightLosesNothingAccepted) {
  // Both rates are set to 0 because up to 1200 games come from one address, and the limits would
  // turn many of them away.
  auto server = Start({"--key-rate=0", "--address-rate=0"});
  const std::string replay = Replay(TestGame(Play(TestDate, 12)));
  constexpr int Senders = 6, GamesEach = 200;
  std::atomic<int> sent{0};
  // Each sender writes to its own inner list, so no lock is needed; the lists are read after the
  // threads have been joined.
  std::vector<std::vector<int>> accepted(Senders);
  std::vector<std::thread> senders;
  const int port = server->Port();
  for (int s = 0; s < Senders; ++s) {
    senders.emplace_back([&, s] {
      httplib::Client client("127.0.0.1", port);
      client.set_read_timeout(30);
      for (int g = 0; g < GamesEach; ++g) {
        // Gives every request its own key: sender 2's game 5 has key 2 * 200 + 5 = 405. The same
        // replay can then be ranked each time.
        const int key = s * GamesEach + g;
        const auto result = client.Post(Games(), Body("P", Key(key), replay), "application/json");
        if (!result) break;  // the server has stopped
        // Counts answers of any status. The main thread waits for 30 of them, so that the stop
        // falls in the middle of the traffic.
        ++sent;
        if (result->status == 200) accepted[s].push_back(key);
      }
    });
  }
  while (sent.load() < 30) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Stop is called while the senders are still posting; joining them first would leave nothing in
  // flight.
  EXPECT_EQ(server->Stop(SIGTERM), 0) << server->Log();
  for (std::thread& sender : senders) sender.join();
  std::size_t total = 0;
  for (const auto& keys : accepted) total += keys.size();
  ASSERT_GE(total, 30u);
  // If all 1200 games had been accepted, the senders would have finished before the stop and the
  // test would have shown nothing.
  EXPECT_LT(total, static_cast<std::size_t>(Senders * GamesEach)) << "the stop came too late";
  auto again = Start();
  // Equality checks both directions: each game answered with 200 is in the database, and no game
  // was stored whose sender did not get that answer.
  EXPECT_EQ(Ranking(again->Port())["players"], static_cast<int64_t>(total));
  for (const auto& keys : accepted) {
    // All the games are the same replay and tie, so each accepted key must be found at rank 1, not
    // just be part of the right total.
    for (int key : keys) ASSERT_EQ(Ranking(again->Port(), Key(key))["rank"], 1) << key;
  }
}

TEST_P(ScoreServerRun, TwoServersOnOneDatabaseGiveTheSameRankings) {
  if (GetParam() == Backend::Sqlite) GTEST_SKIP() << "several servers share PostgreSQL";
  auto one = Start();
  auto two = Start();
  // Even numbers go to the first server and odd ones to the second. k % 5 gives five different
  // games, so keys 0, 5 and 10 tie across the two servers, and the order of ties has to agree as
  // well.
  for (int k = 0; k < 12; ++k) {
    const GameRecord game = TestGame(Play(TestDate, static_cast<uint32_t>(30 + k % 5)));
    ServerProcess& server = k % 2 == 0 ? *one : *two;
    ASSERT_EQ(Post(server.Port(), Games(), Body("N" + std::to_string(k), Key(k), Replay(game))).status,
              200);
  }
  // Keys taken by either server, the last one sent, and 99, which has sent nothing and must get
  // the same answer from both.
  for (int k : {0, 1, 5, 11, 99}) {
    SCOPED_TRACE(k);
    // The whole answers are compared, so a server that ranked only the games it took itself would
    // differ.
    EXPECT_EQ(Ranking(one->Port(), Key(k)), Ranking(two->Port(), Key(k)));
  }
  EXPECT_EQ(Ranking(one->Port())["players"], 12);
  // The key's ranked game, sent to one, is known to the other.
  const Answer second = Post(two->Port(), Games(), Body("N0", Key(0), Replay(TestGame(Play(TestDate, 44)))));
  EXPECT_EQ(second.status, 409);
}

// The last argument names each run after its database, so that a test filter can pick one of them.
// GoogleTest wants these names unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Databases, ScoreServerRun,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return BackendName(info.param); });

}  // namespace
