// The routes of the score server and the checks every request goes through before them.
#include "server/score_server.h"

#include <sys/socket.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <variant>

#include "rules/calendar.h"
#include "rules/cp437.h"
#include "rules/game_record.h"
#include "rules/sha256.h"
#include "server/connection_queue.h"
#include "server/key_hash.h"
#include "server/submission.h"

namespace {

using httplib::Request;
using httplib::Response;
using nlohmann::json;

constexpr std::size_t DayBoardRoom = 1024;   // day's boards kept dealt
constexpr std::size_t RateNameRoom = 100000;  // addresses and keys remembered by the limits
constexpr std::size_t KeepAliveRequests = 100;  // on one connection, before it is closed
constexpr int64_t ListenBacklog = 1024;          // connections not yet accepted, at least
constexpr char BoardPattern[] = R"(/api/daily/([^/]+)/([^/]+)/([^/]+))";

// Stays at namespace scope: the HTTP library's logger is handed the request and the answer only;
// a request runs on one thread from its routing to its log line, which reads when it began.
thread_local std::chrono::steady_clock::time_point requestStart{};

// Bytes that are not valid UTF-8 are written as the replacement character; with its default
// handler, dump would throw on them and the answer would be lost.
std::string Text(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Answers change with the time and with new games, so no-store keeps caches from repeating an old
// one.
void Answer(Response& response, int status, const json& body) {
  response.status = status;
  response.set_header("Cache-Control", "no-store");
  response.set_content(Text(body) + "\n", "application/json");
}

void Refuse(Response& response, const Refusal& refusal) {
  Answer(response, refusal.status, {{"status", "refused"}, {"reason", refusal.reason}});
}

// The store counts in whole tenths of a percent: 987 is sent as 98.7.
json Percentile(const Standing& standing) { return standing.percentileTenths / 10.0; }

BoardKey KeyOf(const BoardPath& path) {
  return {path.date, path.list->language, ModeTable[path.mode].label, path.list->hash};
}

// The three matches are the bracketed groups of BoardPattern, in its order, so this only suits
// handlers whose route begins with that pattern.
std::variant<BoardPath, Refusal> PathOf(const Request& request, const WordLists& lists) {
  return ParseBoardPath(request.matches[1].str(), request.matches[2].str(),
                        request.matches[3].str(), lists);
}

// maxBody is used for 413 alone; File passes 0 because it asks only for the text of 404.
std::string Reason(int status, std::size_t maxBody) {
  switch (status) {
    case 400: return "the request is not one the server understands";
    case 404: return "there is nothing at this path";
    case 405: return "this path does not take that method";
    case 413: return "the body is larger than " + std::to_string(maxBody) + " bytes";
    case 414: return "the path is too long";
    case 503: return "the server is busy; try again shortly";
    default: return "the request failed";
  }
}

}  // namespace

ServerClock::ServerClock(std::optional<int64_t> startSecond) {
  if (startSecond) startUs_ = *startSecond * 1000000;
}

// A given start is carried on by the steady clock, counted from the object's construction, so a
// change of the host's time does not move it. A start of 1000 s reads 1002500000 us two and a half
// seconds later.
int64_t ServerClock::NowUs() const {
  if (!startUs_) {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
  return *startUs_ + std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::steady_clock::now() - started_)
                         .count();
}

// The options, lists and store are kept by reference and must outlive the server. A secret in the
// options wins over the store's own; a different secret gives every key a new hash, so keys no
// longer match the games stored under them. Each limit takes its rate as its burst too, so a full
// minute's allowance can be spent at once. Routes comes last, when the members its handlers use
// exist.
ScoreServer::ScoreServer(const ServerOptions& options, const WordLists& lists, ScoreStore& store)
    : options_(options),
      lists_(lists),
      store_(store),
      keySecret_(options.keySecret.empty() ? store.KeySecret() : options.keySecret),
      clock_(options.clock),
      site_(options.site),
      boards_(DayBoardRoom),
      addressLimit_(static_cast<double>(options.addressRate),
                    static_cast<double>(options.addressRate), RateNameRoom),
      keyLimit_(static_cast<double>(options.keyRate), static_cast<double>(options.keyRate),
                RateNameRoom) {
  Routes();
}

void ScoreServer::Routes() {
  const auto threads = static_cast<std::size_t>(options_.threads);
  const auto connections = static_cast<std::size_t>(options_.maxConnections);
  // The library calls this when it starts to serve and owns the queue it gets back. The two
  // numbers are captured by value, since the locals are gone by then.
  http_.new_task_queue = [threads, connections] {
    return new ConnectionQueue(threads, connections);
  };
  http_.set_payload_max_length(static_cast<std::size_t>(options_.maxBody));
  http_.set_keep_alive_max_count(KeepAliveRequests);
  http_.set_keep_alive_timeout(options_.keepAlive);
  http_.set_read_timeout(options_.timeout);
  http_.set_write_timeout(options_.timeout);
  http_.set_tcp_nodelay(true);
  // The address may be taken again at once after a stop, but not shared with a server already
  // on it (the library's default would let a second one listen on the same port unnoticed).
  http_.set_socket_options([](socket_t socket) {
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  http_.set_default_headers({{"X-Content-Type-Options", "nosniff"}});
  http_.set_pre_routing_handler(
      [this](const Request& request, Response& response) { return BeforeRouting(request, response); });
  http_.set_logger([this](const Request& request, const Response& response) { Log(request, response); });
  // The library calls this for answers with an error status. A refusal written by a handler
  // already has a body and is kept; an error the library found itself, such as a body over the
  // limit, gets the same JSON form here.
  http_.set_error_handler([this](const Request&, Response& response) {
    if (response.body.empty()) {
      Refuse(response, {response.status, Reason(response.status, options_.maxBody)});
    }
  });
  // The error is thrown again only to sort it by type. The database's own message goes to stderr
  // while the client gets a general reason, and whatever matches neither type keeps the 500 set
  // above.
  http_.set_exception_handler([](const Request&, Response& response, std::exception_ptr error) {
    std::string reason = "the server failed to answer";
    int status = 500;
    try {
      std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
      reason = "the server is out of memory; try again later";
      status = 503;
    } catch (const SqlError& failure) {
      std::fprintf(stderr, "talmero-server: the database failed: %s\n", failure.what());
      reason = "the score store is not available; try again later";
      status = 503;
    } catch (...) {
    }
    Refuse(response, {status, reason});
  });
  // A pattern has to match the whole path and its groups take no slash, so the bare board route
  // does not swallow paths ending in /games or /ranking.
  const std::string board = BoardPattern;
  http_.Get("/api/health", [this](const Request& q, Response& r) { Health(q, r); });
  http_.Get(board, [this](const Request& q, Response& r) { Daily(q, r); });
  http_.Post(board + "/games", [this](const Request& q, Response& r) { Games(q, r); });
  http_.Get(board + "/ranking", [this](const Request& q, Response& r) { RankingOf(q, r); });
  // Must stay the last GET route: handlers are tried in the order they were added, and this
  // pattern matches any path.
  http_.Get("/.*", [this](const Request& q, Response& r) { File(q, r); });
}

// Needs a bind that has succeeded, since only then does svr_sock_ hold a listening socket. The
// system may cap the length asked for.
void ListeningServer::WidenBacklog(int connections) {
  ::listen(svr_sock_.load(), connections);  // on a listening socket: a new length of its queue
}

// The library's bind already listens, so the queue is widened here, before Serve begins to accept.
// It gets the larger of the two numbers: a limit of 200 connections still asks for 1024, a limit
// of 5000 asks for 5000.
std::optional<int> ScoreServer::Bind() {
  int port = static_cast<int>(options_.port);
  if (port == 0) {
    port = http_.bind_to_any_port(options_.address);
    if (port <= 0) return std::nullopt;
  } else if (!http_.bind_to_port(options_.address, port)) {
    return std::nullopt;
  }
  http_.WidenBacklog(static_cast<int>(std::max<int64_t>(ListenBacklog, options_.maxConnections)));
  return port;
}

void ScoreServer::Serve() { http_.listen_after_bind(); }

// Gives the name under which a request is limited and logged. Each proxy appends the peer it saw
// to X-Forwarded-For, so the last entry comes from the nearest one and earlier entries may be
// whatever the client sent: "a, b" gives "b". Without the option or the header, or with nothing
// after the last comma, it is the address of the connection itself.
std::string ScoreServer::AddressOf(const Request& request) const {
  if (options_.trustForwardedFor && request.has_header("X-Forwarded-For")) {
    std::string forwarded = request.get_header_value("X-Forwarded-For");
    const std::size_t comma = forwarded.rfind(',');
    if (comma != std::string::npos) forwarded.erase(0, comma + 1);
    const std::size_t start = forwarded.find_first_not_of(' ');
    return start == std::string::npos ? request.remote_addr : forwarded.substr(start);
  }
  return request.remote_addr;
}

// Runs ahead of the routes for each request the library could read. Handled ends the request with
// the answer written here, Unhandled passes it on to the routes.
httplib::Server::HandlerResponse ScoreServer::BeforeRouting(const Request& request,
                                                            Response& response) {
  requestStart = std::chrono::steady_clock::now();
  // Comes before the rate limit, so a client turned away for lack of connections does not lose a
  // token as well and can come back after the second it is told to wait.
  if (ConnectionQueue::TurningAway()) {
    response.set_header("Connection", "close");
    response.set_header("Retry-After", "1");
    Refuse(response, {503, "the server has too many open connections; try again shortly"});
    return httplib::Server::HandlerResponse::Handled;
  }
  if (PathClimbs(request.path)) {
    Refuse(response, {400, "the path holds '..'"});
    return httplib::Server::HandlerResponse::Handled;
  }
  int64_t retryAfter = 0;
  if (!addressLimit_.Take(AddressOf(request), retryAfter)) {
    response.set_header("Retry-After", std::to_string(retryAfter));
    Refuse(response, {429, "too many requests from this address; try again in " +
                               std::to_string(retryAfter) + " s"});
    return httplib::Server::HandlerResponse::Handled;
  }
  return httplib::Server::HandlerResponse::Unhandled;
}

// Called by the library once the answer is settled, on the thread that ran BeforeRouting, which is
// why the thread's requestStart belongs to this request.
void ScoreServer::Log(const Request& request, const Response& response) {
  // No query (a ranking's holds a key), no body (a game's holds a name): the path and the outcome.
  std::string took = "-";
  // The start is still empty when the library refused a request before routing it; the line then
  // shows "-" for the time.
  if (requestStart != std::chrono::steady_clock::time_point{}) {
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                requestStart)
                          .count();
    char text[32];
    std::snprintf(text, sizeof text, "%.1fms", ms);
    took = text;
  }
  // The thread goes on to other requests. Without this reset, one that never reaches BeforeRouting
  // would be timed from the start of an earlier one.
  requestStart = {};
  // An answer sent through a content provider, as File does, has an empty body, so its size is
  // taken from content_length_ instead.
  const std::string line = UtcTimeText(clock_.NowSeconds()) + " " + AddressOf(request) + " " +
                           request.method + " " + request.path + " " +
                           std::to_string(response.status) + " " +
                           std::to_string(response.body.empty() ? response.content_length_
                                                                : response.body.size()) +
                           " " + took + "\n";
  // The text is complete before the lock is taken, so threads wait for each other only while a
  // line is written.
  std::lock_guard<std::mutex> lock(logMutex_);
  std::fputs(line.c_str(), stderr);
}

void ScoreServer::Health(const Request&, Response& response) {
  json lists = json::array();
  for (const auto& [language, list] : lists_.All()) lists.push_back(language);
  // Caught here and not left to the exception handler, so that a failing database is reported as
  // "unavailable" and not as a refusal.
  try {
    store_.Ping();
  } catch (const SqlError& failure) {
    std::fprintf(stderr, "talmero-server: the database failed: %s\n", failure.what());
    Answer(response, 503, {{"status", "unavailable"},
                           {"reason", "the score store is not available"}});
    return;
  }
  Answer(response, 200, {{"status", "ok"},
                         {"version", TALMERO_SERVER_VERSION},
                         {"database", store_.Kind()},
                         {"word_lists", lists},
                         {"time", UtcTimeText(clock_.NowSeconds())}});
}

void ScoreServer::Daily(const Request& request, Response& response) {
  const std::variant<BoardPath, Refusal> parsed = PathOf(request, lists_);
  if (const auto* refusal = std::get_if<Refusal>(&parsed)) return Refuse(response, *refusal);
  const BoardPath& path = std::get<BoardPath>(parsed);
  const int64_t now = clock_.NowSeconds();
  // Checked before the board is fetched, so neither the letters nor the seed of a board that is
  // not out yet can be sent.
  if (std::optional<Refusal> early = BoardNotOut(path.date, now)) return Refuse(response, *early);
  // The shared pointer keeps this board alive until the answer is built, whatever other threads
  // ask of boards_ meanwhile.
  const std::shared_ptr<const DailyBoard> day = boards_.Board(path.date, path.mode, *path.list);
  json rows = json::array();
  const std::string letters = BoardRows(day->board);
  // Cuts the letters at each slash. For "abc/def" it takes 0 to 3, goes on at 4, takes "def" up to
  // 7, and ends with at = 8, past the size. A last row has no slash after it, so the end of the
  // text closes it.
  for (std::size_t at = 0; at <= letters.size();) {
    std::size_t end = letters.find('/', at);
    if (end == std::string::npos) end = letters.size();
    rows.push_back(letters.substr(at, end - at));
    at = end + 1;
  }
  // Games are taken through the end of the board's day and the grace days after it. For day number
  // 100 and a grace of 2 days that is (100 + 1 + 2) * 86400 = 8899200. The date was accepted by
  // PathOf, which the dereference relies on.
  const int64_t closes = (*DayNumber(path.date) + 1 + GraceDays) * SecondsPerDay;
  Answer(response, 200,
         {{"date", path.date},
          {"language", path.list->language},
          {"language_name", Cp437ToUtf8(path.list->list.LanguageName())},
          {"mode", ModeTable[path.mode].label},
          {"list", path.list->fileName},
          {"list_sha256", path.list->hash},
          {"seed", day->seed},
          {"game", 1},
          {"attempt", day->attempt},
          {"columns", day->board.columns},
          {"rows", day->board.rows},
          {"board", rows},
          {"words", day->words},
          {"seconds_to_next_board", SecondsToNextDay(now)},
          {"taking_games", !DayClosed(path.date, now).has_value()},
          {"games_taken_until", UtcTimeText(closes)}});
}

// The steps run from cheap to costly: path, date, form of the body, the key's limit, then the
// replay and the store. The limit stands before the replay so that a key sending many games cannot
// make the server replay them all; a game refused by the replay has therefore used a token too.
void ScoreServer::Games(const Request& request, Response& response) {
  const std::variant<BoardPath, Refusal> parsed = PathOf(request, lists_);
  if (const auto* refusal = std::get_if<Refusal>(&parsed)) return Refuse(response, *refusal);
  const BoardPath& path = std::get<BoardPath>(parsed);
  if (std::optional<Refusal> closed = DayClosed(path.date, clock_.NowSeconds())) {
    return Refuse(response, *closed);
  }
  const std::variant<SentGame, Refusal> sent = ParseSentGame(request.body);
  if (const auto* refusal = std::get_if<Refusal>(&sent)) return Refuse(response, *refusal);
  const SentGame& game = std::get<SentGame>(sent);
  // Only the keyed hash goes to the limiter and the store, never the key itself. RankingOf has to
  // hash the same way, or a player's own game would not be found.
  const std::string keyHash = HmacSha256Hex(keySecret_, game.key);
  int64_t retryAfter = 0;
  if (!keyLimit_.Take(keyHash, retryAfter)) {
    response.set_header("Retry-After", std::to_string(retryAfter));
    return Refuse(response, {429, "too many games from this key; try again in " +
                                      std::to_string(retryAfter) + " s"});
  }
  const std::shared_ptr<const DailyBoard> day = boards_.Board(path.date, path.mode, *path.list);
  // Score and word count are taken from this result of replaying the moves on the day's board.
  const std::variant<CheckedGame, Refusal> checked =
      CheckReplay(game.replay, path, *day, static_cast<int>(options_.minTicksPerMove));
  if (const auto* refusal = std::get_if<Refusal>(&checked)) return Refuse(response, *refusal);
  const CheckedGame& result = std::get<CheckedGame>(checked);

  const BoardKey board = KeyOf(path);
  // The values follow the order of StoredGame's members. A game played too fast is stored
  // unranked, and the time received, in microseconds, settles the order among equal scores.
  StoredGame stored{keyHash,       Sha256Hex(game.replay), game.name,
                    result.score,  result.words,           !result.pace.tooFast,
                    result.pace.fastestWindowTicks,        clock_.NowUs(),
                    game.replay};
  const StoreOutcome outcome = store_.Store(board, stored);
  if (outcome == StoreOutcome::KeyHasRanked) {
    return Refuse(response, {409, "this key has a ranked game on this board already"});
  }
  // Read after the game is stored, so a ranked game is already among the players counted.
  const Standing standing = store_.StandingOf(board, result.score);
  json answer = {{"status", "accepted"},
                 {"score", result.score},
                 {"words", result.words},
                 {"rank", nullptr},
                 {"percentile", nullptr},
                 {"players", standing.players},
                 {"flagged", result.pace.tooFast},
                 {"sent_before", outcome == StoreOutcome::SentAgain}};
  // A flagged game is accepted but not counted on the board, so its rank and percentile stay null
  // and a note about the pace is added.
  if (result.pace.tooFast) {
    answer["note"] = PaceNote(result.pace, static_cast<int>(options_.minTicksPerMove));
  } else {
    answer["rank"] = standing.rank;
    answer["percentile"] = Percentile(standing);
  }
  Answer(response, 200, answer);
}

void ScoreServer::RankingOf(const Request& request, Response& response) {
  const std::variant<BoardPath, Refusal> parsed = PathOf(request, lists_);
  if (const auto* refusal = std::get_if<Refusal>(&parsed)) return Refuse(response, *refusal);
  const BoardPath& path = std::get<BoardPath>(parsed);
  if (std::optional<Refusal> early = BoardNotOut(path.date, clock_.NowSeconds())) {
    return Refuse(response, *early);
  }
  std::optional<std::string> keyHash;
  if (request.has_param("around")) {
    // The key is brought to its normal form before hashing, since a different spelling of the same
    // key would give a different hash.
    const std::optional<std::string> key = NormalKey(request.get_param_value("around"));
    if (!key) return Refuse(response, {400, "around: the key is not 32 hex digits"});
    keyHash = HmacSha256Hex(keySecret_, *key);
  }
  const Ranking ranking = store_.RankingOf(KeyOf(path), keyHash);
  json top = json::array();
  for (const RankedEntry& entry : ranking.top) {
    top.push_back({{"rank", entry.rank},
                   {"name", entry.name},
                   {"score", entry.score},
                   {"words", entry.words}});
  }
  json answer = {{"date", path.date},
                 {"language", path.list->language},
                 {"mode", ModeTable[path.mode].label},
                 {"players", ranking.players},
                 {"top", top},
                 {"rank", nullptr},
                 {"percentile", nullptr},
                 {"score", nullptr},
                 {"words", nullptr}};
  // Both are present only when a key was given and it has a ranked game here; otherwise the four
  // fields stay null and the list is sent all the same.
  if (ranking.own && ranking.standing) {
    answer["rank"] = ranking.standing->rank;
    answer["percentile"] = Percentile(*ranking.standing);
    answer["score"] = ranking.own->score;
    answer["words"] = ranking.own->words;
  }
  Answer(response, 200, answer);
}

void ScoreServer::File(const Request& request, Response& response) {
  // API paths that no GET route matched end up here too; they are refused before any file is
  // looked for.
  if (request.path.starts_with("/api/")) return Refuse(response, {404, Reason(404, 0)});
  const bool gzip = request.get_header_value("Accept-Encoding").find("gzip") != std::string::npos;
  const std::optional<SiteFile> file = site_.Find(request.path, gzip);
  if (!file) return Refuse(response, {404, Reason(404, 0)});
  std::ifstream in(file->path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened leaves the stream failed without being at its end, and is
  // answered like a missing one.
  if (!in.good() && !in.eof()) return Refuse(response, {404, Reason(404, 0)});
  response.status = 200;
  if (file->gzip) response.set_header("Content-Encoding", "gzip");
  // The same path can be sent plain or compressed, so a cache must keep the two apart. With
  // no-cache it may store the file but has to ask again before using it.
  response.set_header("Vary", "Accept-Encoding");
  response.set_header("Cache-Control", "no-cache");
  // Sent through a provider of known length, which the HTTP library passes on as it is: it would
  // compress a body set whole a second time.
  auto body = std::make_shared<const std::string>(std::move(bytes));
  response.set_content_provider(
      body->size(), file->type,
      [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        return sink.write(body->data() + offset, length);
      });
}
