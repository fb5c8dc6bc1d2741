// Showing a submitted word's verdict: the messages, the board and score after an accepted word,
// the stack.
#include "game/scoring.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <string_view>

#include "game/board.h"
#include "game/word_stack.h"
#include "platform/graph.h"

namespace {

// The message area at the top left and the score box at the bottom left.
void ClearMessageArea(const Style& style) {
  const ScreenArea area = MessageArea();
  SelectFill(style, RoleBody);
  Bar(area.x1, area.y1, area.x2, area.y2);
}

void ShowMessageLines(const Style& style, std::string_view first, std::string_view second) {
  DrawShadowText(style, 1, 40, first);
  DrawShadowText(style, 1, 70, second);
}

void ShowScore(const Style& style, int32_t score) {
  const ScreenArea area = ScoreArea();
  SelectFill(style, RoleBody);
  Bar(area.x1, area.y1, area.x2, area.y2);
  DrawShadowText(style, 10, static_cast<int16_t>(GetMaxY() - 45), std::to_string(score));
}

std::string Quoted(std::string_view word) {
  std::string quoted(1, '\'');
  quoted.append(word).push_back('\'');
  return quoted;
}

// Every cell drawn again: the chosen ones, which showed the playing field, get their letters back.
void RestoreBoard(const Style& style, const Board& board) {
  for (int16_t r = 1; r <= board.rows; ++r) {
    for (int16_t c = 1; c <= board.columns; ++c) DrawCell(style, board, {c, r});
  }
}

}  // namespace

namespace {

// The band across the screen from the message area's top to the board's: what a long line of
// the sign may cover beyond the message area, put back whole.
ScreenArea SignBand() { return {0, 40, GetMaxX(), 139}; }

}  // namespace

RefusalSign NoPathSign(const Style& style) {
  auto under = std::make_shared<std::vector<uint8_t>>();
  const auto show = [&style, under](std::string_view letters) {
    const ScreenArea band = SignBand();
    under->clear();
    for (int y = band.y1; y <= band.y2; ++y) {
      for (int x = band.x1; x <= band.x2; ++x) {
        under->push_back(static_cast<uint8_t>(GetPixel(x, y)));
      }
    }
    ClearMessageArea(style);
    ShowMessageLines(style, "No path for:", Quoted(letters) + "!");
  };
  const auto hide = [under] {
    const ScreenArea band = SignBand();
    size_t at = 0;
    for (int y = band.y1; y <= band.y2; ++y) {
      for (int x = band.x1; x <= band.x2; ++x) PutPixel(x, y, (*under)[at++]);
    }
  };
  return {show, hide};
}

ScreenArea MessageArea() { return {0, 40, GetMaxX() - 411, 110}; }

ScreenArea ScoreArea() { return {10, GetMaxY() - 50, 190, GetMaxY() - 10}; }

void ShowVerdict(const Style& style, const GameState& game, const WordRecord& word,
                 const Submission& submission) {
  switch (submission.verdict) {
    case Verdict::Curious:
      ClearMessageArea(style);
      ShowMessageLines(style, "Curious word:", Quoted(word.letters.View()) + "!");
      break;
    case Verdict::Taken:
      ClearMessageArea(style);
      ShowMessageLines(style, Quoted(word.letters.View()), "already taken!");
      break;
    case Verdict::NoRoom:
      ClearMessageArea(style);
      ShowMessageLines(style, Quoted(word.letters.View()), "no more room!");
      break;
    case Verdict::Accepted:
      // The word's letters stay in their row, which is part of the stack now.
      ClearMessageArea(style);
      RestoreBoard(style, game.board);
      ShowScore(style, submission.score);
      if (game.foundCount >= 10) ScrollWordStack(style, game);
      break;
    case Verdict::Empty:
      break;
  }
}
