// talmero-lexicon: builds a TAL*.LEX lexicon file from a word list, one word a line.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>

#include "lexicon_builder.h"

namespace {

constexpr char Usage[] =
    "usage: talmero-lexicon --language=CODE [--name=NAME] [--encoding=utf-8|latin-1] [--truncate]\n"
    "                       WORDLIST OUTPUT\n"
    "Reads WORDLIST (one word a line) and writes the lexicon file OUTPUT (e.g. TALENG.LEX).\n"
    "  --language=CODE  the language's rules for letters, names and abbreviations: ";

struct Options {
  std::string language;
  std::string name;
  bool nameGiven = false;
  bool latin1 = false;
  bool truncate = false;
  std::string input;
  std::string output;
};

int Fail(const std::string& message) {
  std::cerr << "talmero-lexicon: error: " << message << "\n";
  return 1;
}

// 0 to go on, 1 after an error, -1 after --help.
int ParseOptions(int argc, char** argv, Options& options) {
  int files = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::cout
          << Usage << KnownLanguageCodes()
          << "\n  --name=NAME      the name shown in the language menu (default: the language's "
             "own)\n"
             "  --encoding=...   the word list's encoding (default utf-8)\n"
             "  --truncate       keep the words that fit the game's limit instead of refusing\n";
      return -1;
    }
    if (arg.rfind("--language=", 0) == 0) {
      options.language = arg.substr(11);
    } else if (arg.rfind("--name=", 0) == 0) {
      options.name = arg.substr(7);
      options.nameGiven = true;
    } else if (arg == "--encoding=utf-8" || arg == "--encoding=latin-1") {
      options.latin1 = arg == "--encoding=latin-1";
    } else if (arg == "--truncate") {
      options.truncate = true;
    } else if (arg.rfind("--", 0) == 0) {
      return Fail("unknown option " + arg + " (see --help)");
    } else if (files == 0) {
      options.input = arg;
      ++files;
    } else if (files == 1) {
      options.output = arg;
      ++files;
    } else {
      return Fail("one word list and one output file, please (see --help)");
    }
  }
  if (files != 2) return Fail("a word list and an output file are needed (see --help)");
  if (options.language.empty()) return Fail("--language is needed: one of " + KnownLanguageCodes());
  return 0;
}

bool ReadWholeFile(const std::string& path, std::string& text, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  if (!in || std::filesystem::is_directory(path, ec)) {
    error = "cannot read the word list \"" + path +
            "\": " + (in ? "it is a directory" : std::strerror(errno));
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    error = "cannot read the word list \"" + path + "\"";
    return false;
  }
  text = buffer.str();
  return true;
}

// Writes beside the output and renames, so that a failed run leaves no file or the old one.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (out) out.flush();
    if (!out) {
      error = "cannot write \"" + path + "\": " + std::strerror(errno);
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    error = "cannot write \"" + path + "\": " + ec.message();
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const int parsed = ParseOptions(argc, argv, options); parsed != 0) return parsed < 0 ? 0 : 1;
  const LanguageRules* rules = FindLanguage(options.language);
  if (rules == nullptr) {
    return Fail("unknown language \"" + options.language + "\": one of " + KnownLanguageCodes());
  }
  std::string text, error;
  if (!ReadWholeFile(options.input, text, error)) return Fail(error);
  std::vector<std::u32string> lines;
  if (options.latin1) {
    DecodeLatin1Lines(text, lines);
  } else if (std::size_t badLine = 0; !DecodeUtf8Lines(text, lines, badLine)) {
    return Fail("\"" + options.input + "\" line " + std::to_string(badLine) +
                " is not UTF-8 (an ISO-8859-1 list needs --encoding=latin-1)");
  }
  BuildRequest request;
  request.rules = rules;
  request.nameUtf8 = options.nameGiven ? options.name : std::string(rules->ownName);
  request.truncate = options.truncate;
  const BuildOutcome outcome = BuildLexicon(lines, request);
  if (!outcome.error.empty()) return Fail("\"" + options.input + "\": " + outcome.error);
  for (const std::string& warning : outcome.warnings) {
    std::cerr << "talmero-lexicon: warning: " << warning << "\n";
  }
  if (!WriteWholeFile(options.output, outcome.bytes, error)) return Fail(error);
  std::cout << options.output << ": " << DescribeOutcome(outcome) << "\n";
  return 0;
}
