// Laying a word on a board by trying every cell for every letter, under a mode's chaining rule
// as the player reads it: written apart from the game's code, for the tests to check it by.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct BoardPlace {
  int column, row;  // 1-based
  friend bool operator==(const BoardPlace&, const BoardPlace&) = default;
};

// mode 0 EasyVex: any free cell; 1 WordVex: a free cell sharing an edge with any chosen cell;
// 2 BagoVex: a free cell around the last chosen one, diagonals too.
bool MayFollow(int mode, const std::vector<BoardPlace>& path, BoardPlace cell);

// rows: the board's letters row by row from the top. The cells of one way to build word, or
// nothing when there is none.
std::optional<std::vector<BoardPlace>> PathFor(int mode, const std::vector<std::string>& rows,
                                               std::string_view word);
