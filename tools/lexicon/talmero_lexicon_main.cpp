// talmero-lexicon: builds a TAL*.LEX lexicon file from word lists, one word a line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <new>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "hunspell_forms.h"
#include "lexicon_builder.h"
#include "output_file.h"

namespace {

// These three values are the exit codes that Outputs explains to the user, so a change here needs
// one there.
constexpr int Done = 0;
constexpr int CannotBeDone = 1;
constexpr int BadCommandLine = 2;
// Negative, so that it can't be taken for one of the exit codes 0 to 2: main ends the run on
// anything else that ParseOptions returns.
constexpr int GoOn = -1;

constexpr char VersionLine[] = "talmero-lexicon 1.0\n";
// Stops in the middle of the --language line: ParseOptions prints the known codes right behind it,
// then a line break and the remaining options. Text added at the end here would come between the
// label and the codes.
constexpr char Usage[] =
    "usage: talmero-lexicon --language=CODE [--name=NAME] [--encoding=utf-8|latin-1] [--truncate]\n"
    "                       [--stems=FILE] [--analyses=FILE] [--common=FILE] [--core=TEXT]\n"
    "                       [--only-common=LIST] [--names=LIST] [--explain=FILE]\n"
    "                       WORDLIST... OUTPUT\n"
    "       talmero-lexicon --hunspell-forms=DICTIONARY OUTPUT\n"
    "       talmero-lexicon --help | --version\n"
    "Reads the WORDLISTs (one word a line) and writes the lexicon file OUTPUT (e.g. TALENG.LEX).\n"
    "With --hunspell-forms, writes every form of the hunspell dictionary DICTIONARY (a path\n"
    "without .aff and .dic) to OUTPUT, one a line, to serve as a word list.\n"
    "  --language=CODE  the language's rules for letters, names and abbreviations: ";

constexpr char Outputs[] =
    "OUTPUT and the --explain FILE are replaced whole: written into a new file of the run's own\n"
    "beside them (NAME.XXXXXX, six letters and digits at random), flushed, then renamed over\n"
    "them, the explanation first. A link is followed to the file it names (a link to nothing is\n"
    "refused); a pipe, a terminal or another character device (/dev/stdout) is written\n"
    "straight; a folder or a socket is refused.\n"
    "Exit codes: 0 done; 1 cannot be done (a list that cannot be read or used, an output that\n"
    "cannot be written, too little memory); 2 a bad command line.\n";

// The classes 1 to 8 stand in the order of the enum Rarity, Protected being 1 and RareForm 8. A
// class added or moved there has to be renumbered here too.
constexpr char Rules[] =
    "Every list: words of 2 to 10 letters of the language's alphabet (accents folded, its own\n"
    "letters kept); no proper names (a capital first, but in German; a word of --names unless\n"
    "the list holds a plural of it), no abbreviations (a dot, a capital after the first letter,\n"
    "no vowel, a word the analyser knows only with a dot), nothing with an apostrophe or a hyphen.\n"
    "When the words do not fit the game's 30 blocks of 49152 bytes, --truncate leaves out the\n"
    "rarest, class by class, never by length:\n"
    "  1 the protected core: every form of the most common base words of the --core texts\n"
    "    (the language's number of them, below); never left out\n"
    "  2 common base words: words that are no verb form (headwords, nouns and adjectives with\n"
    "    their plurals, infinitives) and that the common-word list holds, or their base form\n"
    "  3 forms of common verbs: verb forms whose base form the common-word list holds\n"
    "  4 other base words\n"
    "  5 other verb forms\n"
    "  6 words the stemmer's dictionary does not know\n"
    "  7 rare forms of common verbs\n"
    "  8 other rare forms\n"
    "The classes are kept in this order while each fits whole; the first that does not is thinned\n"
    "evenly over the list. A word's base forms come from --analyses, lines of `lt-proc` (an\n"
    "Apertium analyser, which knows irregular forms: vou of ir), and for the words it does not\n"
    "know from --stems, lines \"form base\" as `hunspell -s` prints them. A word the analyser\n"
    "reads is a verb form when every reading has a verb's tag, else when every base form ends in\n"
    "a verb ending; a rare form when every reading has a rare tag, a rare ending or an attached\n"
    "pronoun. A rare ending \"E>R\" marks a verb form ending in E one of whose base forms is the\n"
    "word with E replaced by R. Words written with œ or æ match their spellings with oe or ae.\n"
    "--common names a thesaurus (MyThes .dat, its first line the encoding) or running text (UTF-8\n"
    "or ISO-8859-1): every word in it counts as common, a sentence's first word too, and long\n"
    "words as well (an infinitive of 11 letters makes its forms common). Each --core text weighs\n"
    "the same in the ranking, whatever its length (its words are common when it is a --common\n"
    "text as well). --only-common adds the\n"
    "words of a list that count as common and the forms of the core's base words (their base\n"
    "forms from --analyses or --stems; with --analyses, only forms the analyser reads, and not\n"
    "only with two attached pronouns), and with --analyses the forms it reads as no verb's.\n";

// Gives the first line only, and does not look at whether the decoding succeeded. It serves the
// program's own one-line texts, such as labels and the languages' sources, not input from files.
std::u32string Utf32(std::string_view utf8) {
  std::vector<std::u32string> lines;
  std::size_t bad = 0;
  DecodeUtf8Lines(utf8, lines, bad);
  return lines.empty() ? std::u32string() : lines.front();
}

// Prints text after the first line's lead, broken at spaces or bars into lines of at most 92
// characters, the further lines indented by six.
void PrintWrapped(const std::string& lead, std::u32string_view text) {
  // The width is measured on UTF-32, so that a letter like é counts as one character and not as
  // its two UTF-8 bytes.
  std::u32string line = Utf32(lead);
  for (std::size_t at = 0; at < text.size();) {
    // Each turn takes one piece, a run up to and including its break: "ir|er" gives "ir|" and then
    // "er".
    std::size_t end = at;
    while (end < text.size() && text[end] != U' ' && text[end] != U'|') ++end;
    // Stepping over the break also makes every turn advance: at a second break in a row the piece
    // would otherwise be empty and the loop would never end.
    if (end < text.size()) ++end;  // the break stays on the line
    // The piece counts with its break: after 88 characters a piece of 4 still fits (92), one of 5
    // starts a new line. Pieces are never split, so one longer than 86 makes a line of more than
    // 92 after the indent.
    if (line.size() + (end - at) > 92 && line.size() > 6) {
      while (line.back() == U' ') line.pop_back();
      std::cout << Utf32ToUtf8(line) << "\n";
      line = U"      ";
    }
    line += text.substr(at, end - at);
    at = end;
  }
  std::cout << Utf32ToUtf8(line) << "\n";
}

void PrintLanguageTable() {
  // A list that the language leaves empty prints nothing, not even its label.
  const auto print = [](std::string_view label, std::u32string_view list) {
    if (list.empty()) return;
    PrintWrapped("    " + std::string(label) + ": ", list);
  };
  std::cout << "Languages: where each shipped list comes from, and its rules for the cut. Every "
               "shipped list's core\ncomes from the translated messages of wesnoth-1.16-data, "
               "the help pages of gnome-user-docs\nin the language and, where named, its manual "
               "pages and documentation:\n";
  for (const LanguageRules* rules : AllLanguages()) {
    PrintWrapped("  " + std::string(rules->code) + " (" + std::string(rules->ownName) + "): ",
                 Utf32(rules->source));
    print("verb endings", rules->verbEndings);
    print("rare endings", rules->rareEndings);
    print("attached pronouns", rules->attachedPronouns);
    // This label and the next read on from the attached pronouns ("after", "or after any of"), so
    // the three calls have to stay in this order.
    print("after", rules->pronounHosts);
    print("or after any of", rules->accentedVowels);
    print("analyser's verb tags", rules->verbTags);
    print("rare tags", rules->rareTags);
    print("a listed name stays with a plural in", rules->pluralEndings);
    std::cout << "    protected core: every form of the " << rules->coreBaseWords
              << " most common base words\n";
    if (rules->unanalysedAreVerbForms)
      std::cout << "    a word without a known base form counts as a verb form\n";
  }
}

// Filled by ParseOptions and only read afterwards. Of an option held in a plain string the last
// one given counts; those held in vectors add up, in the order of the command line. A
// hunspellForms that is not empty selects the other mode of the program.
struct Options {
  std::string language;
  std::string name;
  // Tells an empty --name= from no --name at all: the empty name goes to the builder as given,
  // while a missing one is replaced by the language's own name.
  bool nameGiven = false;
  // Holds for the WORDLISTs alone; the lists of --only-common, --stems, --analyses and --names are
  // read as UTF-8 whatever it says.
  bool latin1 = false;
  bool truncate = false;
  std::vector<std::string> stems;
  std::vector<std::string> analyses;
  std::vector<std::string> core;
  std::vector<std::string> names;
  std::vector<std::string> common;
  std::vector<std::string> onlyCommon;
  std::string explain;
  std::string hunspellForms;
  std::vector<std::string> inputs;
  std::string output;
};

// What the run is doing, for the message when memory runs out.
std::string Task = "starting";

// Prints and hands the code back instead of ending the program, so that callers can write "return
// Fail(...)" and their objects are still destroyed in order.
int Fail(const std::string& message, int code = CannotBeDone) {
  std::cerr << "talmero-lexicon: error: " << message << "\n";
  return code;
}

int Bad(const std::string& message) { return Fail(message, BadCommandLine); }

// The text was the point of the run: a standard output that does not take it all is an error.
int Printed() {
  // Bytes may still sit in the stream's buffer, and a full disk shows only when they are written
  // out, so the flush has to come before the test.
  std::cout.flush();
  if (std::cout) return Done;
  return Fail(std::string("cannot write the standard output: ") +
              std::strerror(errno != 0 ? errno : EIO));
}

// GoOn, or the exit code after --help, --version or an error.
int ParseOptions(int argc, char** argv, Options& options) {
  // Arguments that are no options, in their order, wherever they stand: options may come after
  // file names. The last one becomes the output.
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // This and --help act as soon as they are reached, before any check of the whole command line.
    // An unknown option ahead of them still ends the run with code 2; one behind them is never
    // looked at.
    if (arg == "--version") {
      errno = 0;  // a write that fails leaves its reason here
      std::cout << VersionLine;
      return Printed();
    }
    if (arg == "--help") {
      errno = 0;
      std::cout
          << Usage << KnownLanguageCodes()
          << "\n  --name=NAME      the name shown in the language menu (default: the language's "
             "own)\n"
             "  --encoding=...   the word list's encoding (default utf-8)\n"
             "  --truncate       leave out the rarest words to fit the game's limit instead of "
             "refusing\n"
             "  --stems=FILE     the words' base forms (see below); may be given more than once\n"
             "  --analyses=FILE  the words' readings by an Apertium analyser (see below)\n"
             "  --common=FILE    a thesaurus or a text whose words count as common (see below)\n"
             "  --core=TEXT      running text whose most common base words are protected (below)\n"
             "  --only-common=LIST  a word list (UTF-8) of which only the common words and the\n"
             "                   core's forms are taken; may be given more than once\n"
             "  --names=LIST     names (UTF-8, one a line) that are no words of the list\n"
             "  --explain=FILE   writes each word with its class (1 to 8, below) and whether it "
             "stays\n"
             "  --help           show this text\n"
             "  --version        show the version\n\n"
          << Outputs << "\n"
          << Rules << "\n";
      PrintLanguageTable();
      return Printed();
    }
    // rfind with position 0 matches only at the start, so it tests for a prefix. The number given
    // to substr is the prefix's length ("--language=" has 11 characters) and has to change with
    // it. As the "=" belongs to the prefix, "--name=" does not catch "--names=".
    if (arg.rfind("--language=", 0) == 0) {
      options.language = arg.substr(11);
    } else if (arg.rfind("--name=", 0) == 0) {
      options.name = arg.substr(7);
      options.nameGiven = true;
    } else if (arg == "--encoding=utf-8" || arg == "--encoding=latin-1") {
      // Only the two exact spellings get here; any other --encoding value falls through to the
      // unknown options.
      options.latin1 = arg == "--encoding=latin-1";
    } else if (arg == "--truncate") {
      options.truncate = true;
    } else if (arg.rfind("--stems=", 0) == 0) {
      options.stems.push_back(arg.substr(8));
    } else if (arg.rfind("--analyses=", 0) == 0) {
      options.analyses.push_back(arg.substr(11));
    } else if (arg.rfind("--core=", 0) == 0) {
      options.core.push_back(arg.substr(7));
    } else if (arg.rfind("--names=", 0) == 0) {
      options.names.push_back(arg.substr(8));
    } else if (arg.rfind("--common=", 0) == 0) {
      options.common.push_back(arg.substr(9));
    } else if (arg.rfind("--only-common=", 0) == 0) {
      options.onlyCommon.push_back(arg.substr(14));
    } else if (arg.rfind("--hunspell-forms=", 0) == 0) {
      options.hunspellForms = arg.substr(17);
    } else if (arg.rfind("--explain=", 0) == 0) {
      options.explain = arg.substr(10);
    } else if (arg.rfind("--", 0) == 0) {
      // Has to stay behind all known options, since it catches whatever else starts with two
      // hyphens. An argument with a single hyphen is taken for a file name.
      return Bad("unknown option " + arg + " (see --help)");
    } else {
      files.push_back(arg);
    }
  }
  // Listing a dictionary's forms needs no language and no word list, so this mode leaves before
  // those checks.
  if (!options.hunspellForms.empty()) {
    if (files.size() != 1) return Bad("--hunspell-forms takes one output file (see --help)");
    options.output = files.front();
    return GoOn;
  }
  // With at least two names, back and pop_back are valid and one input remains, which
  // BuildLexiconFile relies on when it takes inputs.front() for a message.
  if (files.size() < 2) return Bad("a word list and an output file are needed (see --help)");
  options.output = files.back();
  files.pop_back();
  options.inputs = files;
  if (options.language.empty()) return Bad("--language is needed: one of " + KnownLanguageCodes());
  // BuildLexiconFile dereferences the result of FindLanguage without a test of its own, on the
  // strength of this one.
  if (FindLanguage(options.language) == nullptr) {
    return Bad("unknown language \"" + options.language + "\": one of " + KnownLanguageCodes());
  }
  if (!options.onlyCommon.empty() && options.common.empty())
    return Bad("--only-common needs the common words (--common)");
  return GoOn;
}

// UTF-8's byte-order mark: before a file's first line, no part of it.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The parameter what names the kind of file in the message, as in: cannot read the names "x".
bool OpenToRead(std::ifstream& in, const std::string& path, std::string& error, const char* what) {
  in.open(path, std::ios::binary);
  std::error_code ec;
  // A folder can be opened as a stream on some systems and fail only when read, so it is asked for
  // separately. When the opening itself fails, the second test is skipped and errno still speaks
  // of the opening; that in is good then tells the two cases apart in the message.
  if (!in || std::filesystem::is_directory(path, ec)) {
    error = std::string("cannot read ") + what + " \"" + path +
            "\": " + (in ? "it is a directory" : std::strerror(errno));
    return false;
  }
  return true;
}

// For files that are needed in one piece: the texts of --common and --core, whose encoding is
// settled for the whole, and the two dictionary files. Word lists go through ReadLines.
bool ReadWholeFile(const std::string& path, std::string& text, std::string& error,
                   const char* what) {
  Task = "reading \"" + path + "\"";
  std::ifstream in;
  if (!OpenToRead(in, path, error, what)) return false;
  std::ostringstream buffer;
  // An empty file sets the fail state of buffer, not of in, so it gives an empty text and no
  // error.
  buffer << in.rdbuf();
  if (in.bad()) {
    error = std::string("cannot read ") + what + " \"" + path + "\"";
    return false;
  }
  text = buffer.str();
  // Left in place, the mark would become part of the first word, and ReadText would not find an
  // encoding's name at the start of the text.
  if (text.starts_with(ByteOrderMark)) text.erase(0, ByteOrderMark.size());
  return true;
}

using LinesSink = std::function<void(const std::vector<std::u32string>&)>;

// A list's lines, UTF-8 or ISO-8859-1, given to onLines a part of the file at a time, so that no
// list is ever held whole.
bool ReadLines(const std::string& path, bool latin1, const LinesSink& onLines, std::string& error,
               const char* what = "the word list") {
  Task = "reading \"" + path + "\"";
  std::ifstream in;
  if (!OpenToRead(in, path, error, what)) return false;
  constexpr std::size_t PartBytes = 1 << 20;
  std::string bytes;  // read and not yet decoded: after the first part, a line's start at most
  std::vector<std::u32string> lines;
  std::size_t linesBefore = 0;
  // The end is noticed inside the body, so the turn that reaches it still handles what is left,
  // including a last line without a line break.
  for (bool first = true, end = false; !end; first = false) {
    // The start of a line left over from the part before; the new bytes are put right behind it.
    const std::size_t held = bytes.size();
    bytes.resize(held + PartBytes);
    in.read(bytes.data() + held, PartBytes);
    // Cuts the buffer back to what really came. A file of exactly PartBytes does not report its
    // end on the first read: a second turn gets 0 bytes and finishes.
    bytes.resize(held + static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
      error = std::string("cannot read ") + what + " \"" + path + "\"";
      return false;
    }
    end = in.eof();
    // A view into bytes, which therefore must not change before the erase at the end of the turn.
    std::string_view text = bytes;
    if (first && text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
    // 3 when a byte-order mark was passed over, else 0. It is taken before text is cut to whole
    // lines, because afterwards the difference would include the unfinished line.
    const std::size_t skipped = bytes.size() - text.size();
    // "ab\ncd" gives "ab\n" now and keeps "cd" for the next part. Without any line break rfind
    // returns npos, and npos + 1 is 0: nothing is decoded and the line goes on growing. Cutting at
    // a line break also never splits a UTF-8 character, whose further bytes can't be '\n'.
    text = text.substr(0, end ? text.size() : text.rfind('\n') + 1);  // whole lines only
    if (latin1) {
      DecodeLatin1Lines(text, lines);
    } else if (std::size_t badLine = 0; !DecodeUtf8Lines(text, lines, badLine)) {
      error = "\"" + path + "\" line " + std::to_string(linesBefore + badLine) +
              " is not UTF-8 (an ISO-8859-1 list needs --encoding=latin-1)";
      return false;
    }
    // The vector is used again for the next part, so a sink has to copy whatever it wants to keep.
    onLines(lines);
    linesBefore += lines.size();
    // Drops the mark and the decoded lines; only an unfinished line stays at the front.
    bytes.erase(0, skipped + text.size());
  }
  return true;
}

// A text of --common or --core: a MyThes thesaurus names its encoding on its first line; other
// texts are UTF-8 or, when they are not, ISO-8859-1.
bool ReadText(const std::string& path, std::vector<std::u32string>& lines, std::string& error) {
  std::string text;
  if (!ReadWholeFile(path, text, error, "the common words")) return false;
  // The whole text when it has no line break, as find then gives npos.
  const std::string encoding = text.substr(0, text.find('\n'));
  std::size_t badLine = 0;
  // A text that names ISO-8859-1 is never tried as UTF-8. For any other, a single malformed line
  // has the whole text decoded again as ISO-8859-1, which can't fail, so ReadText reports only
  // files that can't be read.
  if (encoding.rfind("ISO8859-1", 0) == 0 || encoding.rfind("ISO-8859-1", 0) == 0 ||
      !DecodeUtf8Lines(text, lines, badLine)) {
    DecodeLatin1Lines(text, lines);
  }
  return true;
}

// What --stems, --analyses, --common, --core and --names tell of the words.
bool ReadKnowledge(const Options& options, const LanguageRules& rules, WordKnowledge& knowledge,
                   std::string& error) {
  const auto addBaseForms = [&](const std::vector<std::u32string>& lines) {
    AddBaseForms(lines, knowledge.baseForms);
  };
  // Base forms and analyses come before the core texts, because CountBaseWords needs them to lead
  // a running word back to its base forms. Read later, they would not count towards the core.
  for (const std::string& path : options.stems) {
    if (!ReadLines(path, false, addBaseForms, error, "the base forms")) return false;
  }
  const auto addReadings = [&](const std::vector<std::u32string>& lines) {
    AddReadings(lines, rules, knowledge);
  };
  for (const std::string& path : options.analyses) {
    if (!ReadLines(path, false, addReadings, error, "the analyses")) return false;
  }
  std::vector<std::u32string> lines;
  for (const std::string& path : options.common) {
    if (!ReadText(path, lines, error)) return false;
    AddCommonWords(lines, rules, knowledge.common);
  }
  // Gathers all the core texts before ChooseCore ranks them, so the core is the most common words
  // of all the texts together and not of each one.
  BaseWordCounts counts;
  for (const std::string& path : options.core) {
    if (!ReadText(path, lines, error)) return false;
    CountBaseWords(lines, rules, knowledge, counts);
  }
  ChooseCore(counts, rules, knowledge);
  const auto addNames = [&](const std::vector<std::u32string>& names) {
    // A whole line is one name, kept as the list writes it.
    knowledge.names.insert(names.begin(), names.end());
  };
  for (const std::string& path : options.names) {
    if (!ReadLines(path, false, addNames, error, "the names")) return false;
  }
  return true;
}

// The explanation first: one that cannot be written leaves the old lexicon as it was.
int WriteOutputs(const Options& options, const BuildOutcome& outcome) {
  Task = "writing \"" + options.output + "\"";
  std::string error;
  // Each is set when its output turned out to be the standard output, under whatever name it was
  // given.
  bool explainedThere = false, writtenThere = false;
  if (!options.explain.empty() &&
      !WriteOutputFile(options.explain, outcome.explanation, explainedThere, error)) {
    return Fail(error);
  }
  // If this fails, the new explanation is already in place beside the old lexicon.
  if (!WriteOutputFile(options.output, outcome.bytes, writtenThere, error)) return Fail(error);
  // What was written to the standard output is kept clean of the report.
  (explainedThere || writtenThere ? std::cerr : std::cout)
      << options.output << ": " << DescribeOutcome(outcome) << "\n";
  return Done;
}

int BuildLexiconFile(const Options& options) {
  const LanguageRules& rules = *FindLanguage(options.language);
  // Has to outlive the builder, which keeps a pointer to it through the request. It is still empty
  // when the builder is made and is filled before the first Add.
  WordKnowledge knowledge;
  BuildRequest request;
  request.knowledge = &knowledge;
  request.rules = &rules;
  request.nameUtf8 = options.nameGiven ? options.name : std::string(rules.ownName);
  request.truncate = options.truncate;
  request.explain = !options.explain.empty();
  // Made before any list is read, so that a name the menu can't show ends the run at once and not
  // after long reading. It counts as a bad command line (2).
  LexiconBuilder builder(request);
  if (!builder.Error().empty()) return Bad("--name: " + builder.Error());

  std::string error;
  if (!ReadKnowledge(options, rules, knowledge, error)) return Fail(error);
  // ParseOptions saw only that --common was given; here its files were read and held no word that
  // counts.
  if (!options.onlyCommon.empty() && knowledge.common.empty())
    return Fail("--only-common needs the common words (--common)");
  std::vector<std::u32string> common;
  // Leaves the lines that are taken in common, emptied for each part. Both passes over the
  // --only-common lists use it, so that knowledge.listed gets the same choice of lines as the
  // builder.
  const auto takeCommon = [&](const std::vector<std::u32string>& lines) {
    common.clear();
    for (const std::u32string& line : lines) {
      if (IsTakenAsCommon(line, rules, knowledge)) common.push_back(line);
    }
  };
  // A listed name is a word beside its plural: with names, every line is known first.
  if (!knowledge.names.empty()) {
    // A plural may stand anywhere, even in a later list than its name, so knowledge.listed has to
    // be complete before the first Add. That is why the lists are read twice when there are names,
    // and once when there are none.
    const auto list = [&](const std::vector<std::u32string>& lines) {
      knowledge.listed.insert(lines.begin(), lines.end());
    };
    const auto listCommon = [&](const std::vector<std::u32string>& lines) {
      takeCommon(lines);
      list(common);
    };
    for (const std::string& input : options.inputs) {
      if (!ReadLines(input, options.latin1, list, error)) return Fail(error);
    }
    for (const std::string& input : options.onlyCommon) {
      if (!ReadLines(input, false, listCommon, error)) return Fail(error);
    }
  }
  const auto add = [&](const std::vector<std::u32string>& lines) { builder.Add(lines); };
  // The WORDLISTs go first: the builder keeps words in the order they arrive and drops one it has
  // seen, so a word that is also in an --only-common list keeps its place from here.
  for (const std::string& input : options.inputs) {
    if (!ReadLines(input, options.latin1, add, error)) return Fail(error);
  }
  const auto addCommon = [&](const std::vector<std::u32string>& lines) {
    takeCommon(lines);
    builder.Add(common);
  };
  for (const std::string& input : options.onlyCommon) {
    if (!ReadLines(input, false, addCommon, error)) return Fail(error);
  }

  Task = "building \"" + options.output + "\"";
  const BuildOutcome outcome = builder.Finish();
  if (!outcome.error.empty()) return Fail("\"" + options.inputs.front() + "\": " + outcome.error);
  // Warnings go to the error stream, as the lexicon itself may be going to the standard output.
  for (const std::string& warning : outcome.warnings) {
    std::cerr << "talmero-lexicon: warning: " << warning << "\n";
  }
  return WriteOutputs(options, outcome);
}

// Writes UTF-8 with a line break after every form, the last one too, so the output can be given as
// a WORDLIST with the default encoding.
int WriteHunspellForms(const Options& options) {
  std::string aff, dic, error;
  const std::string& path = options.hunspellForms;
  // The first file that can't be read ends the test, so error speaks of that one.
  if (!ReadWholeFile(path + ".aff", aff, error, "the dictionary") ||
      !ReadWholeFile(path + ".dic", dic, error, "the dictionary")) {
    return Fail(error);
  }
  Task = "listing the forms of \"" + path + "\"";
  std::vector<std::u32string> forms;
  if (!ExpandHunspell(aff, dic, forms, error)) return Fail("\"" + path + "\": " + error);
  // Held whole, because WriteOutputFile takes all the bytes in one call.
  std::string text;
  for (const std::u32string& form : forms) {
    text += Utf32ToUtf8(form);
    text += '\n';
  }
  Task = "writing \"" + options.output + "\"";
  bool writtenThere = false;
  if (!WriteOutputFile(options.output, text, writtenThere, error)) return Fail(error);
  (writtenThere ? std::cerr : std::cout) << options.output << ": " << forms.size() << " forms of " << path << "\n";
  return Done;
}

}  // namespace

// Running out of memory ends the run as any other failure does; what was held is given back
// before the message is written.
int main(int argc, char** argv) {
  try {
    Options options;
    // GoOn is the only result that lets the run continue; after --help, --version or an error the
    // code goes straight to the shell.
    if (const int code = ParseOptions(argc, argv, options); code != GoOn) return code;
    return options.hunspellForms.empty() ? BuildLexiconFile(options) : WriteHunspellForms(options);
  } catch (const std::bad_alloc&) {
    // Printed without building a string, which Fail would need memory for. Task is a global and so
    // outlives the unwinding; the message reads like: out of memory reading "words.txt".
    std::fprintf(stderr, "talmero-lexicon: error: out of memory %s\n", Task.c_str());
    return CannotBeDone;
  }
}
