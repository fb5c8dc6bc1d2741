// The recorded game's text: written one field a line, and read back with the line of each fault.
#include "rules/game_record.h"

#include "rules/cp437.h"
#include "rules/quoted_text.h"
#include "rules/text_fields.h"

namespace {

// Turns finished or running games into text and back. FormatRecord writes a game from top to
// bottom, and ParseRecords walks such a text line by line, giving each game a RecordReader that
// fills the caller's GameRecord in place. The reader moves through stages (head, moves, result,
// name) that never go backwards, and the first line that breaks the order or the format ends the
// whole read with its line number. Writer and reader must change together: a field written in
// another order or shape is refused on reading.
constexpr std::size_t HashDigits = 64;

std::string Number(long long value) { return std::to_string(value); }

// The words of a line, split at single spaces.
std::vector<std::string_view> Words(std::string_view line) {
  // Each space ends a word, so two spaces in a row or a trailing one give an empty word, and an
  // empty line gives one empty word. Callers that count words thereby refuse stray spaces.
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at <= line.size();) {
    std::size_t end = line.find(' ', at);
    if (end == std::string_view::npos) end = line.size();
    words.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// Lower-case digits only: a hash in capitals is refused.
bool IsHash(std::string_view text) {
  if (text.size() != HashDigits) return false;
  for (char ch : text) {
    if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'))) return false;
  }
  return true;
}

bool IsDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

// The exact length matters to Move: 16 hex digits always fill a uint64_t without overflow.
bool IsChecksum(std::string_view text) {
  return text.size() == 16 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::string Checksum(uint64_t value) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string hex(16, '0');
  // Fills from the last digit backwards, the lowest four bits first: 0x1f puts 'f' at index 15 and
  // '1' at 14, and the zeros in front stay, giving the 16 digits that IsChecksum asks for.
  for (int i = 15; i >= 0; --i, value >>= 4) hex[i] = Digits[value & 15];
  return hex;
}

// Reads one game's lines; the fields of the head come before the moves, the result and the name
// after them, each once.
class RecordReader {
 public:
  RecordReader(GameRecord& record, RecordError& error) : record_(record), error_(error) {}

  bool Line(int number, std::string_view line) {
    line_ = number;
    const std::size_t space = line.find(' ');
    const std::string_view field = line.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? "" : line.substr(space + 1);
    // Moves repeat, and the result and the name are kept to one each by stage_, so these three are
    // handled before the head's checks and never enter seen_.
    if (field == "move") return Move(rest);
    if (field == "result") return Result(rest);
    if (field == "name") return Name(rest);
    if (stage_ != Stage::Head) return Fail(Quoted(field) + " after the moves");
    // The field is noted before its value is read. That is sound because ParseRecords stops at the
    // first false, so on later lines a noted field is also a valid one.
    if (!seen_.insert(std::string(field)))
      return Fail("a second " + Quoted(field) + " line");
    if (field == "list") return List(rest);
    if (field == "language") return Text(rest, record_.language, "language");
    if (field == "mode") return Mode(rest);
    if (field == "seed") return Whole(rest, 0, UINT32_MAX, record_.seed, "seed");
    if (field == "game") return Whole(rest, 1, UINT32_MAX, record_.game, "game");
    if (field == "daily") return Daily(rest);
    if (field == "board") return BoardLine(rest);
    if (field == "display") return Display(rest);
    return Fail("unknown field " + Quoted(field));
  }

  // After the game's last line: what every game must have.
  bool Finish(int lastLine) {
    line_ = lastLine;
    // The language, the daily date and the display are optional. This runs when a move or a result
    // ends the head, and again from ParseRecords when the game ends, which catches a game with a
    // head alone.
    for (const char* field : {"list", "mode", "seed", "game", "board"}) {
      if (!seen_.contains(field)) return Fail("the game has no '" + std::string(field) + "' line");
    }
    return true;
  }

 private:
  enum class Stage { Head, Moves, Result, Name };

  // The few field names of a head, kept in a list as short as they are.
  struct Seen {
    std::vector<std::string> names;
    bool insert(const std::string& name) {
      if (contains(name)) return false;
      names.push_back(name);
      return true;
    }
    bool contains(const std::string& name) const {
      for (const std::string& n : names) {
        if (n == name) return true;
      }
      return false;
    }
  };

  // Returns false so that a caller can fail in one statement. A later call replaces the message of
  // an earlier one.
  bool Fail(const std::string& message) {
    error_ = {line_, message};
    return false;
  }

  // Reads into a long long, wide enough for UINT32_MAX, and narrows only after the range check.
  // The limits given must therefore fit T; on failure the target keeps its value.
  template <typename T>
  bool Whole(std::string_view text, long long low, long long high, T& to, const char* what) {
    long long value = 0;
    if (!ParseNumber(text, low, high, value)) {
      return Fail(std::string(what) + ": " + Quoted(text) + " is not a number from " +
                  Number(low) + " to " + Number(high));
    }
    to = static_cast<T>(value);
    return true;
  }

  bool Text(std::string_view text, std::string& to, const char* what) {
    bool ok = true;
    to = Utf8ToCp437(text, &ok);
    if (!ok) return Fail(std::string(what) + ": not text of the game's code page");
    return true;
  }

  bool List(std::string_view rest) {
    const std::vector<std::string_view> words = Words(rest);
    // Exactly two words, so a file name with a space in it makes three and is refused.
    if (words.size() != 2 || words[0].empty() || !IsHash(words[1])) {
      return Fail("list: a file name and the 64 hex digits of its SHA-256, please");
    }
    record_.wordList = words[0];
    record_.wordListHash = words[1];
    return true;
  }

  bool Mode(std::string_view rest) {
    record_.mode = ModeNamed(rest);
    if (record_.mode < 0) return Fail("mode: unknown mode " + Quoted(rest));
    return true;
  }

  bool Daily(std::string_view rest) {
    if (!IsDate(rest)) return Fail("daily: a date as YYYY-MM-DD, please");
    record_.daily = rest;
    return true;
  }

  bool BoardLine(std::string_view rest) {
    // The number of rows and columns comes from the mode, so record_.mode must already be a valid
    // index into ModeTable.
    if (!seen_.contains("mode")) return Fail("board: the mode comes first");
    const ModeRow& shape = ModeTable[record_.mode];
    std::vector<std::string_view> rows;
    // Splits as Words does, but at '/': an empty row still counts as a row and then fails on its
    // length.
    for (std::size_t at = 0; at <= rest.size();) {
      std::size_t end = rest.find('/', at);
      if (end == std::string_view::npos) end = rest.size();
      rows.push_back(rest.substr(at, end - at));
      at = end + 1;
    }
    if (rows.size() != static_cast<std::size_t>(shape.rows)) {
      return Fail("board: " + std::string(shape.label) + " has " + Number(shape.rows) + " rows");
    }
    Board& board = record_.board;
    board.columns = shape.columns;
    board.rows = shape.rows;
    for (int16_t r = 1; r <= shape.rows; ++r) {
      bool ok = true;
      // Letters are counted after the conversion, since a letter may take several bytes in UTF-8
      // but takes one in code page 437.
      const std::string letters = Utf8ToCp437(rows[r - 1], &ok);
      if (!ok || letters.size() != static_cast<std::size_t>(shape.columns)) {
        return Fail("board: row " + Number(r) + " is not " + Number(shape.columns) + " letters");
      }
      for (int16_t c = 1; c <= shape.columns; ++c) {
        // The board is indexed from 1, column first, while the text runs row by row: in "AB/CD"
        // the C is in row 2, column 1, and goes to letters[1][2].
        board.letters[c][r] = static_cast<uint8_t>(letters[c - 1]);
      }
    }
    return true;
  }

  bool Display(std::string_view rest) {
    const std::vector<std::string_view> words = Words(rest);
    // The numbers are read only to check their ranges; the record keeps the text itself. A message
    // from Whole is replaced by the general one below.
    int width = 0, height = 0, colours = 0;
    if (words.size() != 3 || !Whole(words[0], 1, 4096, width, "display: the width") ||
        !Whole(words[1], 1, 4096, height, "display: the height") ||
        !Whole(words[2], 2, 256, colours, "display: the colours")) {
      return Fail("display: the width, the height and the colours of the screen, please");
    }
    record_.display = rest;
    return true;
  }

  // "TICK pick COLUMN ROW" or "TICK back", then "read TICKS" and "screen CHECKSUM" as they apply.
  bool Move(std::string_view rest) {
    // The first move closes the head, so a missing field is reported here, at the line of that
    // move.
    if (stage_ == Stage::Head && !Finish(line_)) return false;
    // Compares by the order of the enumerators, so Stage must stay in the order of the text.
    if (stage_ > Stage::Moves) return Fail("a move after the result");
    stage_ = Stage::Moves;
    const std::vector<std::string_view> words = Words(rest);
    RecordedMove move;
    move.line = line_;
    if (words.empty() || !Whole(words[0], 0, INT32_MAX, move.tick, "move: the tick")) return false;
    std::size_t next = 0;
    if (words.size() >= 2 && words[1] == "back") {
      // Before '::' the compiler looks up only types and namespaces, so this is the type Move and
      // not the member function around it.
      move.move.kind = Move::Kind::TakeBack;
      next = 2;
    } else if (words.size() >= 4 && words[1] == "pick") {
      // The kind is not set here: a pick relies on the kind that a new Move starts with.
      if (!Whole(words[2], 1, BoardRoom, move.move.cell.column, "move: the column") ||
          !Whole(words[3], 1, BoardRoom, move.move.cell.row, "move: the row")) {
        return false;
      }
      next = 4;
    } else {
      return Fail("move: 'TICK pick COLUMN ROW' or 'TICK back', please");
    }
    // Takes the rest in pairs, in either order. "120 pick 3 2 read 900" has six words: next goes
    // from 4 to 6 and the line is whole. In "120 back read 900" the loop breaks at 2, since only a
    // pick may have a clock read, and the check below refuses the line.
    for (; next + 1 < words.size(); next += 2) {
      if (words[next] == "read" && !move.clockRead && move.move.kind == Move::Kind::Pick) {
        int32_t read = 0;
        if (!Whole(words[next + 1], 0, INT32_MAX, read, "move: the clock read")) return false;
        move.clockRead = read;
      } else if (words[next] == "screen" && !move.screen && IsChecksum(words[next + 1])) {
        // Cannot throw, as IsChecksum has just passed the word.
        move.screen = std::stoull(std::string(words[next + 1]), nullptr, 16);
      } else {
        break;
      }
    }
    if (next != words.size()) {
      return Fail("move: after the move only 'read TICKS' (a pick) and 'screen CHECKSUM', once each");
    }
    record_.moves.push_back(move);
    return true;
  }

  bool Result(std::string_view rest) {
    // A game may have a result without any move, so the head is checked here too.
    if (stage_ == Stage::Head && !Finish(line_)) return false;
    if (stage_ > Stage::Moves) return Fail("a second 'result' line");
    stage_ = Stage::Result;
    const std::vector<std::string_view> words = Words(rest);
    int32_t score = 0, count = 0;
    if (words.size() != 2) return Fail("result: the score and the number of words, please");
    if (!Whole(words[0], 0, INT32_MAX, score, "result: the score") ||
        !Whole(words[1], 0, FoundWordRoom, count, "result: the words")) {
      return false;
    }
    // Both are set together, after both were read, because FormatRecord writes the result only
    // when it has the two.
    record_.score = score;
    record_.words = count;
    return true;
  }

  bool Name(std::string_view rest) {
    // Reading a name moves the stage on, so a second name, or a move or result after it, fails.
    if (stage_ != Stage::Result) return Fail("'name' comes after the result, once");
    stage_ = Stage::Name;
    return Text(rest, record_.name, "name");
  }

  // Refers to an element of the vector in ParseRecords, so the reader is of use only until that
  // vector grows.
  GameRecord& record_;
  RecordError& error_;
  int line_ = 0;
  Stage stage_ = Stage::Head;
  Seen seen_;
};

}  // namespace

// The inverse of BoardLine: collects the rows as code page bytes and converts them in one go at
// the end.
std::string BoardRows(const Board& board) {
  std::string rows;
  for (int16_t r = 1; r <= board.rows; ++r) {
    if (r > 1) rows += '/';
    for (int16_t c = 1; c <= board.columns; ++c) rows += static_cast<char>(board.letters[c][r]);
  }
  return Cp437ToUtf8(rows);
}

std::string FormatRecord(const GameRecord& record) {
  std::string text = std::string(RecordFirstLine) + "\n";
  text += "list " + record.wordList + " " + record.wordListHash + "\n";
  if (!record.language.empty()) text += "language " + Cp437ToUtf8(record.language) + "\n";
  // The mode must be a valid index into ModeTable, and its line must come before the board's,
  // because the reader needs the shape first.
  text += "mode " + std::string(ModeTable[record.mode].label) + "\n";
  text += "seed " + Number(record.seed) + "\n";
  text += "game " + Number(record.game) + "\n";
  if (!record.daily.empty()) text += "daily " + record.daily + "\n";
  text += "board " + BoardRows(record.board) + "\n";
  if (!record.display.empty()) text += "display " + record.display + "\n";
  for (const RecordedMove& move : record.moves) {
    text += "move " + Number(move.tick);
    if (move.move.kind == Move::Kind::TakeBack) {
      text += " back";
    } else {
      text += " pick " + Number(move.move.cell.column) + " " + Number(move.move.cell.row);
    }
    if (move.clockRead) text += " read " + Number(*move.clockRead);
    if (move.screen) text += " screen " + Checksum(*move.screen);
    text += "\n";
  }
  // The name is nested here because the reader accepts one only after a result.
  if (record.score && record.words) {
    text += "result " + Number(*record.score) + " " + Number(*record.words) + "\n";
    if (!record.name.empty()) text += "name " + Cp437ToUtf8(record.name) + "\n";
  }
  return text;
}

bool ParseRecords(std::string_view text, std::vector<GameRecord>& records, RecordError& error) {
  // After a failure the vector still holds the games read so far, the last of them perhaps half
  // filled.
  records.clear();
  std::optional<RecordReader> reader;
  int number = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    // Blank lines and '#' comments count too, so the number in an error is the line's true place
    // in the text.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (line == RecordFirstLine) {
      // The game before is checked first, and its last line is the one above this. Then
      // emplace_back may move the records, which leaves the old reader's reference invalid, so a
      // new reader is bound at once.
      if (reader && !reader->Finish(number - 1)) return false;
      records.emplace_back();
      reader.emplace(records.back(), error);
      continue;
    }
    if (!reader) {
      if (line.starts_with("talmero-record ")) {
        // 15 is the length of "talmero-record ", so what follows is the version.
        error = {number, "a record of version " + Quoted(line.substr(15)) +
                             ": this program reads version " + Number(RecordVersion)};
      } else {
        error = {number, "not a recorded game: it does not start with '" +
                             std::string(RecordFirstLine) + "'"};
      }
      return false;
    }
    if (!reader->Line(number, line)) return false;
  }
  if (!reader) {
    error = {number, "no recorded game in it"};
    return false;
  }
  // No first line follows the last game, so its head is checked here.
  return reader->Finish(number);
}
