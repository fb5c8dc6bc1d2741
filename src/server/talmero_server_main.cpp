// talmero-server: the score server of the board of the day, from the command line to a stop.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "server/score_server.h"

namespace {

// The process's exit codes. Print returns Stopped for success too, so --help and --version also
// end with 0.
constexpr int Stopped = 0;
constexpr int CannotStart = 1;
constexpr int BadCommandLine = 2;
constexpr auto StopPoll = std::chrono::milliseconds(50);

// Stays at namespace scope: it is set in a signal handler, which reaches nothing else, to ask the
// server to stop.
std::atomic<int> stopSignal{0};

// Does nothing but an atomic store, since little else is allowed in a signal handler; the watching
// thread in Run does the actual stopping.
void AskToStop(int signal) { stopSignal.store(signal); }

int Fail(const std::string& message, int code) {
  std::fprintf(stderr, "talmero-server: %s\n", message.c_str());
  return code;
}

std::optional<std::string> Environment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

int Print(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  // Text may sit in the stdio buffer, so a full disk can show up only at the flush; both results
  // are checked.
  return std::fflush(stdout) == 0 && !std::ferror(stdout)
             ? Stopped
             : Fail("cannot write the standard output", CannotStart);
}

// Lists, page, store and port are settled before the stopping thread starts, so a failure among
// them simply returns. The lists and the store are declared before the server that is handed them,
// and so outlive it.
int Run(const ServerOptions& options, const BuildDefaults& defaults) {
  std::string problem;
  std::optional<WordLists> lists = WordLists::Load(options.lexicons, problem);
  if (!lists) return Fail(problem, CannotStart);
  std::error_code error;
  ServerOptions served = options;
  // A missing directory that differs from the build's default ends the start; a missing default
  // only drops the page, and an empty site skips the check.
  if (!served.site.empty() && !std::filesystem::is_directory(served.site, error)) {
    if (served.site != defaults.site) {
      return Fail(served.site + ": is not a directory (the page's files)", CannotStart);
    }
    std::fprintf(stderr,
                 "talmero-server: %s: not there, so no page is served (build it with "
                 "scripts/web.sh --build-only)\n",
                 served.site.c_str());
    served.site.clear();
  }
  std::unique_ptr<ScoreStore> store;
  try {
    store = ScoreStore::Open(served.database);
  } catch (const SqlError& failure) {
    // SQLite's messages start with the file; PostgreSQL's with "PostgreSQL".
    std::string why = failure.what();
    // The file name is added only where it is lacking: with database "a.db", "locked" becomes
    // "a.db: locked", while "a.db: locked" stays as it is.
    if (!IsPostgresName(served.database) && !why.starts_with(served.database + ": ")) {
      why = served.database + ": " + why;
    }
    return Fail(why, CannotStart);
  }
  ScoreServer server(served, *lists, *store);
  const std::optional<int> port = server.Bind();
  if (!port) {
    return Fail("cannot listen on " + served.address + ":" + std::to_string(served.port) +
                    " (in use, or not an address of this machine)",
                CannotStart);
  }
  std::signal(SIGTERM, AskToStop);
  std::signal(SIGINT, AskToStop);
  // By default, writing to a connection the client has closed would raise SIGPIPE and end the
  // whole process; ignored, only that write fails.
  std::signal(SIGPIPE, SIG_IGN);
  // Stops the server on a signal; ended and joined on every way out of this function.
  struct Stopper {
    explicit Stopper(ScoreServer& server)
        : thread([this, &server] {
            while (stopSignal.load() == 0 && !done.load()) std::this_thread::sleep_for(StopPoll);
            // Reached on a signal and also when done is set, so Stop is called even if Serve ended
            // by itself.
            server.Stop();
          }) {}
    // Destroying a joinable std::thread terminates the program, hence the join; it may wait out
    // one StopPoll.
    ~Stopper() {
      done.store(true);
      thread.join();
    }
    // Must stay above thread: members are initialised in declaration order, and the new thread
    // reads this flag at once.
    std::atomic<bool> done{false};
    std::thread thread;
  };
  try {
    Stopper stopper(server);
    std::fprintf(stderr, "talmero-server: %zu word list%s from %s; scores in %s %s; page %s\n",
                 lists->All().size(), lists->All().size() == 1 ? "" : "s",
                 served.lexicons.c_str(), store->Kind().c_str(),
                 IsPostgresName(served.database) ? "(PostgreSQL)" : served.database.c_str(),
                 served.site.empty() ? "not served" : ("from " + served.site).c_str());
    const std::string host = served.address.find(':') != std::string::npos
                                 ? "[" + served.address + "]"
                                 : served.address;
    std::printf("talmero-server: serving http://%s:%d/\n", host.c_str(), *port);
    // Serve blocks, and a piped stdout is buffered, so without the flush a reader waiting for the
    // address would not see it.
    std::fflush(stdout);
    server.Serve();
  } catch (const std::system_error& failure) {
    return Fail(std::string("cannot start its threads: ") + failure.what(), CannotStart);
  }
  std::fprintf(stderr, "talmero-server: stopped%s\n",
               stopSignal.load() == SIGTERM   ? " on SIGTERM"
               : stopSignal.load() == SIGINT ? " on SIGINT"
                                             : "");
  return Stopped;
}

}  // namespace

int main(int argc, char** argv) {
  // argc may be 0, in which case there is no program name to skip and the range is empty.
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const BuildDefaults defaults{TALMERO_SERVER_SITE_DIR, TALMERO_SERVER_LEXICON_DIR};
  try {
    std::string problem;
    const std::optional<ServerOptions> options =
        ParseServerOptions(args, Environment, defaults, problem);
    if (!options) return Fail(problem, BadCommandLine);
    if (options->help) return Print(ServerUsage(defaults));
    if (options->version) return Print("talmero-server " TALMERO_SERVER_VERSION "\n");
    return Run(*options, defaults);
  } catch (const std::bad_alloc&) {
    return Fail("out of memory", CannotStart);
  } catch (const std::exception& failure) {
    return Fail(failure.what(), CannotStart);
  }
}
