// The score server's load: verified daily games sent as fast as the server answers, from several
// connections on 127.0.0.1, while others read rankings; or a stream of games whose accepted keys
// are written down as they come, and the check that each of them is ranked after a restart.
//
//   server_load --port=N --seconds=S [--games=MAX] [--senders=K] [--readers=R]
//   server_load --port=N --stream=FILE [--games=MAX]   (stops at the first failed request)
//   server_load --port=N --check=FILE
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "rules/sha256.h"
#include "server/daily_game.h"

namespace {

// The date goes into each replay and is written again inside the path the games are posted to, and
// the path's TALENG matches the list name given to DailyGame. Change these together, or the games
// and the address they are sent to no longer agree.
constexpr char Date[] = "2027-03-14";
constexpr char Path[] = "/api/daily/2027-03-14/TALENG/BagoVex";
constexpr int Variations = 64;  // distinct games, each sent under many keys

using Clock = std::chrono::steady_clock;

// A non-empty check or stream picks the mode; with both empty the load runs. The games limit
// counts all senders together, and seconds, senders and readers matter only to the load.
struct Settings {
  int port = 0;
  double seconds = 10;
  long games = 20000;
  int senders = 8;
  int readers = 2;
  std::string lexicon;
  std::string stream, check;
};

// The same number gives the same 32 hex digits in every run: a fixed first half, then n, so 1
// becomes 00000000000010ad0000000000000001. The 33rd char holds the terminating zero.
std::string Key(long n) {
  char text[33];
  std::snprintf(text, sizeof text, "%016lx%016lx", 0x10adUL, static_cast<unsigned long>(n));
  return text;
}

// Plays the games once, before any request, so that making them costs no measured time. The result
// is empty when the list does not load, which main reports.
std::vector<std::string> Replays(const std::string& lexicon) {
  std::ifstream in(lexicon, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string problem;
  const std::string hash = Sha256Hex(bytes);
  const auto list = WordList::FromBytes(bytes, problem);
  std::vector<std::string> replays;
  if (!list) return replays;
  for (int k = 0; k < Variations; ++k) {
    DailyGamePlay play;
    play.date = Date;
    play.words = 12;
    play.variation = static_cast<uint32_t>(k + 1);
    replays.push_back(FormatRecord(DailyGame(*list, "TALENG.LEX", hash, play)));
  }
  return replays;
}

// Names repeat every 1000 keys and replays every 64, while the key stays distinct: key 1065 is
// sent as "Load 65" with replays[41]. The replays must not be empty, since their count is the
// divisor.
std::string Body(long key, const std::vector<std::string>& replays) {
  return nlohmann::json{{"name", "Load " + std::to_string(key % 1000)},
                        {"key", Key(key)},
                        {"replay", replays[static_cast<std::size_t>(key) % replays.size()]}}
      .dump();
}

httplib::Client ClientOn(int port) {
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);  // a body after its headers goes at once
  client.set_read_timeout(10);
  client.set_decompress(false);
  return client;
}

// Sorts the caller's vector in place, and Load relies on that. The index is cut to a whole number
// and held to the last element: a share of 0.50 of 5 samples takes index 2, 0.99 of 50 takes index
// 49.
double Percentile(std::vector<double>& ms, double share) {
  if (ms.empty()) return 0;
  std::sort(ms.begin(), ms.end());
  return ms[std::min(ms.size() - 1, static_cast<std::size_t>(share * static_cast<double>(ms.size())))];
}

int Load(const Settings& settings, const std::vector<std::string>& replays) {
  std::atomic<long> next{0}, accepted{0}, failed{0}, reads{0};
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::vector<double> sendMs, readMs;
  const Clock::time_point start = Clock::now();
  const auto until = start + std::chrono::duration<double>(settings.seconds);
  std::vector<std::thread> threads;
  for (int s = 0; s < settings.senders; ++s) {
    threads.emplace_back([&] {
      httplib::Client client = ClientOn(settings.port);
      std::vector<double> mine;
      // The shared counter gives each sender a key of its own. It is raised before either limit is
      // tested, so a key drawn too late is simply not sent.
      for (long key; (key = next++) < settings.games && Clock::now() < until;) {
        // Built before the clock is read, so that the measured time covers only the request and
        // its answer.
        const std::string body = Body(key, replays);
        const Clock::time_point sent = Clock::now();
        const auto result = client.Post(std::string(Path) + "/games", body, "application/json");
        mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        (result && result->status == 200 ? accepted : failed)++;
      }
      // Each thread gathers its own times and merges them once at its end, so the lock never
      // delays a request.
      std::lock_guard<std::mutex> lock(mutex);
      sendMs.insert(sendMs.end(), mine.begin(), mine.end());
    });
  }
  for (int r = 0; r < settings.readers; ++r) {
    threads.emplace_back([&, r] {
      httplib::Client client = ClientOn(settings.port);
      std::vector<double> mine;
      // Steps of 7 from a different start spread the readers over the keys handed out so far: with
      // next at 100, k = 106 asks for key 6. The max avoids a division by zero before the first
      // key is drawn.
      for (long k = r; !stop.load(); k += 7) {
        const Clock::time_point sent = Clock::now();
        const auto result =
            client.Get(std::string(Path) + "/ranking?around=" + Key(k % std::max(1L, next.load())));
        mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        if (!result || result->status != 200) failed++;
        reads++;
      }
      std::lock_guard<std::mutex> lock(mutex);
      readMs.insert(readMs.end(), mine.begin(), mine.end());
    });
  }
  // The senders fill the first slots of threads. They are joined first, so the readers keep
  // reading until the last game is answered and the measured seconds end with the sending.
  for (int s = 0; s < settings.senders; ++s) threads[static_cast<std::size_t>(s)].join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  stop = true;
  for (std::size_t t = static_cast<std::size_t>(settings.senders); t < threads.size(); ++t) {
    threads[t].join();
  }
  const double rate = static_cast<double>(accepted.load()) / seconds;
  // These calls also sort sendMs, which makes its back() the maximum printed below.
  const double p50 = Percentile(sendMs, 0.50), p99 = Percentile(sendMs, 0.99);
  const double readP99 = Percentile(readMs, 0.99);
  std::printf(
      "%ld games accepted in %.2f s: %.0f a second; answer p50 %.2f ms, p99 %.2f ms, max %.2f "
      "ms; %ld ranking reads beside them (%.0f a second, p99 %.2f ms); %ld failed\n",
      accepted.load(), seconds, rate, p50, p99, sendMs.empty() ? 0 : sendMs.back(), reads.load(),
      static_cast<double>(reads.load()) / seconds, readP99, failed.load());
  // Success takes no failed send or read, at least 500 accepted games a second and a send p99
  // under 50 ms. A run that lasts 10 s thus needs 5000 accepted games; the readers' p99 is only
  // printed.
  return failed.load() == 0 && rate >= 500 && p99 < 50 ? 0 : 1;
}

// Sends games one after another; each accepted key is written down (and flushed) as its answer
// comes, so the file holds exactly the games the server said it accepted.
int Stream(const Settings& settings, const std::vector<std::string>& replays) {
  // Appends, so keys from an earlier run stay in the file, and numbering starts again from 0.
  std::ofstream out(settings.stream, std::ios::app);
  httplib::Client client = ClientOn(settings.port);
  long accepted = 0;
  for (long key = 0; key < settings.games; ++key) {
    const auto result = client.Post(std::string(Path) + "/games", Body(key, replays), "application/json");
    // Only a missing answer ends the stream; a game answered with another status than 200 is left
    // out of the file and the next one is sent.
    if (!result) break;  // the server is gone
    if (result->status == 200) {
      out << Key(key) << std::endl;
      ++accepted;
    }
  }
  std::printf("%ld games accepted before the stream ended\n", accepted);
  return 0;
}

int Check(const Settings& settings) {
  std::ifstream in(settings.check);
  httplib::Client client = ClientOn(settings.port);
  long found = 0, lost = 0;
  for (std::string key; std::getline(in, key);) {
    const auto result = client.Get(std::string(Path) + "/ranking?around=" + key);
    // A rank that is null or absent from the answer's object counts as lost, as does a failed
    // request.
    const bool ranked = result && result->status == 200 &&
                        !nlohmann::json::parse(result->body, nullptr, false)["rank"].is_null();
    (ranked ? found : lost)++;
  }
  std::printf("%ld accepted games ranked after the restart, %ld lost\n", found, lost);
  // At least one key must be found, so an empty or unreadable file does not pass.
  return lost == 0 && found > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    // Cuts at the first '=', so a value may contain more of them. Without any, find gives npos,
    // adding 1 wraps to 0 and value is the whole argument, which then matches no option.
    const std::string value = arg.substr(arg.find('=') + 1);
    if (arg.starts_with("--port=")) settings.port = std::stoi(value);
    else if (arg.starts_with("--seconds=")) settings.seconds = std::stod(value);
    else if (arg.starts_with("--games=")) settings.games = std::stol(value);
    else if (arg.starts_with("--senders=")) settings.senders = std::stoi(value);
    else if (arg.starts_with("--readers=")) settings.readers = std::stoi(value);
    else if (arg.starts_with("--lexicon=")) settings.lexicon = value;
    else if (arg.starts_with("--stream=")) settings.stream = value;
    else if (arg.starts_with("--check=")) settings.check = value;
    else {
      std::fprintf(stderr, "server_load: unknown option %s\n", arg.c_str());
      return 2;
    }
  }
  // Comes before the replays are made, since the check needs only the port and the key file, no
  // lexicon.
  if (!settings.check.empty()) return Check(settings);
  const std::vector<std::string> replays = Replays(settings.lexicon);
  if (replays.empty()) {
    std::fprintf(stderr, "server_load: --lexicon=TALENG.LEX, please\n");
    return 2;
  }
  return settings.stream.empty() ? Load(settings, replays) : Stream(settings, replays);
}
