// The page's view of the player's history: the summary of the history file for the panel beside
// the game (page_history.js draws it), and whether a line is a whole line of the history.
#include <emscripten.h>

#include <string>

#include "platform/additions.h"
#include "platform/host_io.h"
#include "rules/calendar.h"
#include "rules/history.h"
#include "rules/history_summary.h"

namespace {

// The page's game directory (web_run.cpp) and the history in it.
constexpr char HistoryOnPage[] = "/game/TALMERO.HIS";
constexpr size_t LargestHistory = 256u << 20;

std::string JsonText(const std::string& text) {
  std::string json = "\"";
  for (unsigned char ch : text) {
    if (ch == '"' || ch == '\\') {
      json += '\\';
      json += static_cast<char>(ch);
    } else if (ch < 0x20) {
      static constexpr char Hex[] = "0123456789abcdef";
      json += "\\u00";
      json += Hex[ch >> 4];
      json += Hex[ch & 15];
    } else {
      json += static_cast<char>(ch);
    }
  }
  return json + "\"";
}

std::string JsonSummary(const HistorySummary& s) {
  std::string json = "{\"language\":" + JsonText(s.language) + ",\"mode\":" +
                     JsonText(ModeTable[s.mode].label) + ",\"games\":" + std::to_string(s.games) +
                     ",\"best\":" + std::to_string(s.best) + ",\"median\":" +
                     std::to_string(s.median) + ",\"shareFound\":" + std::to_string(s.shareFound) +
                     ",\"shareTotal\":" + std::to_string(s.shareTotal) + ",\"shareTenths\":" +
                     std::to_string(ShareTenths(s.shareFound, s.shareTotal)) + ",\"streak\":" +
                     std::to_string(s.streak) + ",\"longestStreak\":" +
                     std::to_string(s.longestStreak) + ",\"dailyGames\":" +
                     std::to_string(s.dailyGames) + ",\"recent\":[";
  for (std::size_t n = 0; n < s.recent.size(); ++n) {
    json += (n == 0 ? "" : ",") + std::to_string(s.recent[n]);
  }
  return json + "]}";
}

}  // namespace

// The summary as JSON: {"games": N, "skipped": K, "summaries": [...]}, each summary with the
// fields of HistorySummary. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* talmero_history_summary() {
  static std::string json;
  std::string text;
  if (!ReadRegularFile(HistoryOnPage, LargestHistory, text)) text.clear();
  const History history = ReadHistory(text);
  const std::vector<HistorySummary> summaries =
      SummarizeHistory(history.entries, DayOfSecond(UtcNow()));
  json = "{\"games\":" + std::to_string(history.entries.size()) +
         ",\"skipped\":" + std::to_string(history.skipped) + ",\"summaries\":[";
  for (std::size_t n = 0; n < summaries.size(); ++n) {
    json += (n == 0 ? "" : ",") + JsonSummary(summaries[n]);
  }
  json += "]}";
  return json.c_str();
}

// 1 when the text (without its line end) is a whole, well-formed line of the history.
extern "C" EMSCRIPTEN_KEEPALIVE int talmero_history_line_holds(const char* line) {
  HistoryEntry entry;
  return ParseHistoryLine(line, entry) ? 1 : 0;
}
