// --server: a daily game sent to the score server over HTTP with the player's key, and the
// board's ranking read back; the key kept in the game directory as TALMERO.KEY.
#include "platform/score_client.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/game_directory.h"
#include "platform/host_io.h"
#include "platform/http_client.h"
#include "platform/machine_state.h"

namespace {

using Json = nlohmann::json;

constexpr char KeyFile[] = "TALMERO.KEY";
constexpr size_t KeyBytes = 16;  // 128 random bits, written as 32 hex digits and a line end

bool IsKey(std::string_view text) {
  if (text.ends_with('\n')) text.remove_suffix(1);
  if (text.size() != 2 * KeyBytes) return false;
  for (char ch : text) {
    if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F'))) return false;
  }
  return true;
}

// The key file's text, never read through a link; false with errno when there is none to read.
bool ReadKeyFile(const std::string& path, std::string& text) {
  const int fd = OpenHostFile(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return false;
  }
  char buffer[2 * KeyBytes + 2];
  const long got = ReadHostFile(fd, buffer, sizeof buffer);
  const int error = errno;
  ::close(fd);
  if (got < 0) {
    errno = error;
    return false;
  }
  text.assign(buffer, static_cast<size_t>(got));
  return true;
}

bool RandomKey(std::string& key, std::string& problem) {
  unsigned char bits[KeyBytes];
  size_t have = 0;
  while (have < KeyBytes) {
    const ssize_t got = ::getrandom(bits + have, KeyBytes - have, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      problem = std::string("the host gives no random bits (") + std::strerror(errno) + ")";
      return false;
    }
    have += static_cast<size_t>(got);
  }
  static constexpr char Hex[] = "0123456789abcdef";
  key.clear();
  for (unsigned char byte : bits) {
    key += Hex[byte >> 4];
    key += Hex[byte & 15];
  }
  return true;
}

// The player's key from the game directory, made at the first sending.
bool PlayersKey(std::string& key, std::string& problem) {
  const std::string path = HostPathToWrite(CurrentMachine().options, KeyFile);
  for (int tries = 0; tries < 2; ++tries) {
    std::string text;
    if (ReadKeyFile(path, text)) {
      if (!IsKey(text)) {
        problem = std::string(KeyFile) + " holds no key of 32 hex digits";
        return false;
      }
      key = text.substr(0, 2 * KeyBytes);
      return true;
    }
    if (errno != ENOENT) {
      problem = std::string(KeyFile) + " cannot be read (" + std::strerror(errno) + ")";
      return false;
    }
    if (!RandomKey(key, problem)) return false;
    // Made once: a key that another run made meanwhile is never replaced.
    if (CreatePrivateHostFile(path, key + "\n", problem)) return true;
    if (errno != EEXIST) {
      problem = std::string(KeyFile) + " cannot be written (" + problem + ")";
      return false;
    }
  }
  problem = std::string(KeyFile) + " cannot be had";
  return false;
}

// A part of the request's path, its bytes other than letters, digits and -._~ escaped.
std::string PathPart(const std::string& text) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string part;
  for (unsigned char ch : text) {
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
        ch == '-' || ch == '.' || ch == '_' || ch == '~') {
      part += static_cast<char>(ch);
    } else {
      part += '%';
      part += Hex[ch >> 4];
      part += Hex[ch & 15];
    }
  }
  return part;
}

std::optional<int32_t> Whole(const Json& json, const char* name) {
  const auto at = json.find(name);
  if (at == json.end() || !at->is_number_integer()) return std::nullopt;
  return at->get<int32_t>();
}

std::string Text(const Json& json, const char* name) {
  const auto at = json.find(name);
  return at != json.end() && at->is_string() ? at->get<std::string>() : std::string();
}

// The ranking's answer into the standing; false when it is not one.
bool ReadRanking(const Json& json, ServerStanding& standing) {
  if (!json.is_object() || !Whole(json, "players") || !json.contains("top") || !json["top"].is_array()) {
    return false;
  }
  standing.players = *Whole(json, "players");
  standing.rank = Whole(json, "rank");
  standing.score = Whole(json, "score");
  const auto percentile = json.find("percentile");
  if (percentile != json.end() && percentile->is_number()) standing.percentile = percentile->get<double>();
  for (const Json& entry : json["top"]) {
    if (!entry.is_object()) return false;
    standing.top.push_back({Whole(entry, "rank").value_or(0), Text(entry, "name"),
                            Whole(entry, "score").value_or(0)});
  }
  standing.rankingRead = true;
  return true;
}

ServerStanding Unreachable(const std::string& why) {
  ServerStanding standing;
  standing.outcome = ServerStanding::Outcome::Unreachable;
  standing.reason = why;
  return standing;
}

}  // namespace

bool ScoreServerWanted() { return !CurrentMachine().options.serverUrl.empty(); }

ServerStanding SendDailyGame(const DailyGameToSend& game) {
  Machine& machine = CurrentMachine();
  if (machine.backend) machine.backend->ShowScreen();  // "Sending the game..." while it goes
  const std::string& url = machine.options.serverUrl;
  ServerAddress server;
  std::string problem;
  if (!ParseServerUrl(url, server, problem)) return Unreachable(problem);
  std::string key;
  if (!PlayersKey(key, problem)) {
    ServerStanding standing = Unreachable(problem);
    standing.outcome = ServerStanding::Outcome::NotSent;
    return standing;
  }
  ServerStanding standing;
  standing.sentAs = game.name.empty() ? NamelessPlayer : game.name;
  const std::string board = "/api/daily/" + PathPart(game.date) + "/" + PathPart(game.language) +
                            "/" + PathPart(game.mode);
  const Json body = {{"name", standing.sentAs}, {"key", key}, {"replay", game.replay}};
  HttpAnswer answer;
  if (!HttpRequest(server, "POST", board + "/games",
                   body.dump(-1, ' ', false, Json::error_handler_t::replace), answer, problem)) {
    return Unreachable(problem);
  }
  const Json verdict = Json::parse(answer.body, nullptr, false);
  if (verdict.is_object() && answer.status == 200 && Text(verdict, "status") == "accepted") {
    standing.outcome = ServerStanding::Outcome::Accepted;
    standing.note = Text(verdict, "note");
    standing.sentBefore = verdict.value("sent_before", false);
  } else if (verdict.is_object() && !Text(verdict, "reason").empty()) {
    standing.outcome = ServerStanding::Outcome::Refused;
    standing.reason = Text(verdict, "reason");
  } else {
    return Unreachable("no score server answers there (HTTP " + std::to_string(answer.status) + ")");
  }
  // The ranking as it stands now; a refused game's key may hold a ranked game of its own.
  HttpAnswer ranking;
  if (HttpRequest(server, "GET", board + "/ranking?around=" + key, "", ranking, problem) &&
      ranking.status == 200) {
    ReadRanking(Json::parse(ranking.body, nullptr, false), standing);
  }
  return standing;
}

void OfferDailyGame(const DailyGameToSend&) {}  // the desktop sends only with --server
