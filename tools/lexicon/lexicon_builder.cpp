// Turns a word list into a lexicon file: letters per language, the alphabet, the size limit.
#include "lexicon_builder.h"

#include <algorithm>
#include <new>
#include <numeric>
#include <unordered_set>

#include "rules/cp437.h"

namespace {

// The tags of Apertium's analysers that mark a verb's reading.
constexpr std::u32string_view Verbs = U"vblex|vbser|vbhaver|vbmod|vaux";

// Letters beside A to Z that code page 437 has and the language writes as letters of their own.
// clang-format off
constexpr LanguageRules Languages[] = {
    {"en", "English", U"", true,
     "wamerican-large (SCOWL size 70): the larger American list, everyday words and their "
     "inflections; it fits whole", U"", U"", U"", U"", U"", false,
     U"", U"", 3000, U""},
    {"de", "Deutsch", U"ÄÖÜß", false,  // nouns are capitalised: capitals mark no names
     "wngerman (igerman98, all inflected forms) with the words of the thesaurus mythes-de and "
     "the German messages of libc-l10n, gnupg-l10n, libglib2.0-data and libgtk-3-common that "
     "hunspell-de-de accepts: the compounds no list holds (Tiefpunkt, Weinprobe, Mauszeiger); "
     "no names: the capitalised words of the other languages' lists and the places of "
     "iso-codes, and their genitives, but those two lists write in small letters or "
     "hunspell-de-de declines as nouns; it fits whole",
     U"", U"", U"", U"", U"", false,
     U"", U"", 3000, U"e|en|n|nen"},
    {"fr", "Français", U"Ç", true,
     "wfrench (all inflected forms); too large: the passé simple and the imparfait du "
     "subjonctif go first, but those of the core's verbs; base forms from Apertium's French "
     "analyser (apertium-fr-es) and hunspell-fr, common words from mythes-fr and the "
     "text of manpages-fr-dev and debian-reference-fr",
     U"er|ir|re|oir|ïr",
     // passé simple and imparfait du subjonctif
     U"ai>er|as>er|a>er|âmes>er|âtes>er|èrent>er|asse>er|asses>er|assions>er|assiez>er|assent>er|"
     U"ât>er|îmes>ir|îtes>ir|irent>ir|ît>ir|ûmes>oir|ûtes>oir|urent>oir|usse>oir|usses>oir|"
     U"ussions>oir|ussiez>oir|ussent>oir|ût>oir|îmes>re|îtes>re|irent>re|ît>re",
     U"", U"", U"", false,
     Verbs, U"ifi|pis", 6000, U""},
    {"es", "Español", U"Ñ", true,
     "every form of hunspell-es (--hunspell-forms: conjugations and plurals; wspanish holds "
     "mostly headwords); too large: forms with attached pronouns, vosotros and voseo forms and "
     "rare tenses go first, but those of the core's verbs; base forms from Apertium's Spanish "
     "analyser (apertium-spa-cat, which also tells the abbreviations it knows only with a dot) "
     "and hunspell-es, common words from mythes-es and the text of manpages-es-dev and "
     "debian-reference-es",
     U"ar|er|ir|ír",
     // vosotros, voseo, the future subjunctive, the -se subjunctive, and the tú and nosotros
     // forms of the past tenses, the future and the conditional
     U"áis>ar|éis>er|ís>ir|asteis>ar|isteis>er|isteis>ir|abais>ar|íais>er|íais>ir|aréis>ar|"
     U"eréis>er|iréis>ir|aríais>ar|eríais>er|iríais>ir|arais>ar|ierais>er|ierais>ir|aseis>ar|"
     U"ieseis>er|ieseis>ir|areis>ar|iereis>er|iereis>ir|ad>ar|ed>er|id>ir|á>ar|ás>ar|é>er|"
     U"és>er|ís>ir|are>ar|ares>ar|áremos>ar|aren>ar|iere>er|iere>ir|ieres>er|ieres>ir|"
     U"iéremos>er|iéremos>ir|ieren>er|ieren>ir|ase>ar|ases>ar|ásemos>ar|asen>ar|iese>er|"
     U"iese>ir|ieses>er|ieses>ir|iésemos>er|iésemos>ir|iesen>er|iesen>ir|aras>ar|ieras>er|"
     U"ieras>ir|arías>ar|erías>er|irías>ir|aste>ar|iste>er|iste>ir|abas>ar|ías>er|ías>ir|"
     U"arás>ar|erás>er|irás>ir|áramos>ar|iéramos>er|iéramos>ir|aríamos>ar|eríamos>er|"
     U"iríamos>ir|ábamos>ar|íamos>er|íamos>ir",
     U"me|te|se|nos|os|lo|la|los|las|le|les", U"ar|er|ir|ír|ndo", U"áéíóú", true,
     Verbs, U"p2.pl", 6000, U""},
    {"it", "Italiano", U"", true,
     "witalian (inflected forms) with the headwords of hunspell-it, which bring the loanwords "
     "Italian text uses (file, directory, output), and those of its forms (prefixes and most "
     "attached pronouns left out) that the thesaurus mythes-it or the core's texts use, that "
     "Apertium's Italian analyser (apertium-spa-ita) reads as no verb's (turisti) or that are "
     "forms of the core's base words it reads, with one attached pronoun at most (icone, "
     "grigia, uccidi, spostarlo), and the words of those texts that hunspell-it accepts; it "
     "fits whole",
     U"are|ere|ire|rre", U"", U"", U"", U"", false,
     Verbs, U"", 6000, U""},
    {"nl", "Nederlands", U"", true,
     "wdutch (OpenTaal, inflected forms) with the forms of hunspell-nl (--only-common) and the "
     "words it accepts that the Dutch messages of libc-l10n, libglib2.0-data, libgtk-3-common, "
     "libgtk2.0-common, man-db, adduser and psmisc use (rechtsklik, sluitknop, testafdruk); "
     "it fits whole, and over the limit the words of those messages would be the last to go",
     U"", U"", U"", U"", U"", false,
     U"", U"", 3000, U""},
    {"sv", "Svenska", U"ÅÄÖ", true,
     "wswedish (inflected forms) with the forms of hunspell-sv (--only-common) that its "
     "thesaurus mythes-sv and the Swedish messages of libc-l10n, gnupg-l10n, libglib2.0-data "
     "and libgtk-3-common use: the compounds and definite forms no list holds (filnamn, "
     "sökvägen, servern); every form of hunspell-sv would double the list with forms that no "
     "other dictionary knows; it fits whole",
     U"", U"", U"", U"", U"", false,
     U"", U"", 3000, U""},
    {"pt", "Português", U"Ç", true,
     "wportuguese (European Portuguese, all inflected forms); too large: the pluperfect, the vós "
     "forms and the tu and nós forms of the past tenses, the future and the conditional go "
     "first, but those of the core's verbs; base forms from Apertium's Portuguese analyser "
     "(apertium-es-pt) and hunspell-pt-pt, common words from mythes-pt-pt and the text of "
     "manpages-pt-br-dev and debian-reference-pt",
     U"ar|er|ir|or|ôr",
     U"ara>ar|aras>ar|áramos>ar|áreis>ar|era>er|eras>er|êramos>er|êreis>er|ira>ir|iras>ir|"
     U"íramos>ir|íreis>ir|ais>ar|eis>er|is>ir|astes>ar|estes>er|istes>ir|áveis>ar|íeis>er|"
     U"íeis>ir|areis>ar|ereis>er|ireis>ir|aríeis>ar|eríeis>er|iríeis>ir|ásseis>ar|êsseis>er|"
     U"ísseis>ir|ardes>ar|erdes>er|irdes>ir|ai>ar|ei>er|aste>ar|este>er|iste>ir|avas>ar|"
     U"ias>er|ias>ir|ávamos>ar|íamos>er|íamos>ir|arás>ar|erás>er|irás>ir|arias>ar|erias>er|"
     U"irias>ir|asses>ar|esses>er|isses>ir|ássemos>ar|êssemos>er|íssemos>ir",
     U"", U"", U"", false,
     Verbs, U"pmp|p2.pl", 6000, U""},
};

// Accented capitals and ligatures folded to the plain letters they are written with.
struct Fold {
  // Compared with what ToCapital returns, so the entries are capitals. ß is the exception:
  // ToCapital leaves it as it is, and it stands here in that form.
  char32_t letter;
  // One or two letters. Two make the folded word longer than its spelling ("œuf" becomes OEUF), so
  // lengths must be checked after folding, not before.
  std::string_view plain;
};
// FoldWord asks this table only after A to Z and the language's extraLetters. So Ä stays a letter
// of its own in German but becomes A in English, and a character found in none of the three
// rejects the whole word.
constexpr Fold Folds[] = {
    {U'À', "A"}, {U'Á', "A"}, {U'Â', "A"}, {U'Ã', "A"}, {U'Ä', "A"}, {U'Å', "A"}, {U'Æ', "AE"},
    {U'Ç', "C"}, {U'È', "E"}, {U'É', "E"}, {U'Ê', "E"}, {U'Ë', "E"}, {U'Ì', "I"}, {U'Í', "I"},
    {U'Î', "I"}, {U'Ï', "I"}, {U'Ð', "D"}, {U'Ñ', "N"}, {U'Ò', "O"}, {U'Ó', "O"}, {U'Ô', "O"},
    {U'Õ', "O"}, {U'Ö', "O"}, {U'Ø', "O"}, {U'Ù', "U"}, {U'Ú', "U"}, {U'Û', "U"}, {U'Ü', "U"},
    {U'Ý', "Y"}, {U'Þ', "TH"}, {U'ß', "SS"}, {U'Ÿ', "Y"}, {U'Œ', "OE"},
    {U'Ā', "A"}, {U'Ă', "A"}, {U'Ą', "A"}, {U'Ć', "C"}, {U'Ĉ', "C"}, {U'Ċ', "C"}, {U'Č', "C"},
    {U'Ď', "D"}, {U'Đ', "D"}, {U'Ē', "E"}, {U'Ĕ', "E"}, {U'Ė', "E"}, {U'Ę', "E"}, {U'Ě', "E"},
    {U'Ĝ', "G"}, {U'Ğ', "G"}, {U'Ġ', "G"}, {U'Ģ', "G"}, {U'Ĥ', "H"}, {U'Ħ', "H"}, {U'Ĩ', "I"},
    {U'Ī', "I"}, {U'Ĭ', "I"}, {U'Į', "I"}, {U'İ', "I"}, {U'Ĳ', "IJ"}, {U'Ĵ', "J"}, {U'Ķ', "K"},
    {U'Ĺ', "L"}, {U'Ļ', "L"}, {U'Ľ', "L"}, {U'Ŀ', "L"}, {U'Ł', "L"}, {U'Ń', "N"}, {U'Ņ', "N"},
    {U'Ň', "N"}, {U'Ō', "O"}, {U'Ŏ', "O"}, {U'Ő', "O"}, {U'Ŕ', "R"}, {U'Ŗ', "R"}, {U'Ř', "R"},
    {U'Ś', "S"}, {U'Ŝ', "S"}, {U'Ş', "S"}, {U'Š', "S"}, {U'Ţ', "T"}, {U'Ť', "T"}, {U'Ŧ', "T"},
    {U'Ũ', "U"}, {U'Ū', "U"}, {U'Ŭ', "U"}, {U'Ů', "U"}, {U'Ű', "U"}, {U'Ų', "U"}, {U'Ŵ', "W"},
    {U'Ŷ', "Y"}, {U'Ź', "Z"}, {U'Ż', "Z"}, {U'Ž', "Z"},
};
// clang-format on

constexpr std::u32string_view Apostrophes = U"'’ʼ`´";
// Beside the plain hyphen this holds the typographic hyphen, the non-breaking hyphen and the en
// dash, which look nearly alike on screen; take care not to drop one as a duplicate.
constexpr std::u32string_view Hyphens = U"-‐‑–";
// Compared with folded letters, so É or Ô needs no entry: they are E and O by then. Y counts as a
// vowel, which lets a word like "by" through.
constexpr std::string_view Vowels = "AEIOUY\x8E\x99\x9A\x8F";  // with Ä Ö Ü Å in code page 437
constexpr std::size_t MinWordLetters = 2;
// Counted in folded letters. It must stay equal to the size of the array in ListWord, since Keep
// copies that many bytes without a check of its own. VerdictNames spells this limit and
// MinWordLetters out in words and has to change with them.
constexpr std::size_t MaxWordLetters = 10;
constexpr std::size_t MaxCommonLetters = 40;  // a common word may be longer than a game word
static_assert(sizeof ListWord::letters == MaxWordLetters);

// In Latin Extended-A most pairs put the capital first; two runs put it second.
bool IsLatinExtendedACapital(char32_t ch) {
  // These two runs have their capitals on odd numbers: Ĺ is 0x139 and ĺ is 0x13A, Ź is 0x179 and ź
  // is 0x17A. The rule at the end, for even capitals, would swap the two cases here.
  if (ch >= 0x139 && ch <= 0x148) return ch % 2 == 1;
  if (ch >= 0x179 && ch <= 0x17E) return ch % 2 == 1;
  // 0x138 is an even number, so without this line the rule below would take ĸ for a capital.
  if (ch == 0x138 || ch == 0x149 || ch == 0x17F) return false;  // ĸ, ŉ, ſ have no capital
  return ch % 2 == 0;
}

// ß (0xDF) lies just outside the second range, so it counts as a small letter and never marks a
// name or an abbreviation.
bool IsCapital(char32_t ch) {
  if (ch >= U'A' && ch <= U'Z') return true;
  if (ch >= 0xC0 && ch <= 0xDE) return ch != 0xD7;  // × is no letter
  if (ch >= 0x100 && ch <= 0x17F) return IsLatinExtendedACapital(ch);
  return ch == 0x178;  // Ÿ
}

char32_t ToCapital(char32_t ch) {
  if (ch >= U'a' && ch <= U'z') return ch - 0x20;
  // The accented letters of Latin-1 keep the same distance of 0x20 as ASCII: é (0xE9) gives É
  // (0xC9). 0xF7 is the division sign, which sits among the letters and must not be turned into
  // the multiplication sign.
  if (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7) return ch - 0x20;  // ß (DF) has no capital here
  if (ch == 0xFF) return 0x178;
  // This and the next line must come before the general rule for pairs, which takes one off: it
  // would turn ı (0x131) into İ (0x130) and ſ (0x17F) into ž (0x17E).
  if (ch == 0x131) return U'I';  // dotless i
  if (ch == 0x17F) return U'S';  // long s
  if (ch >= 0x100 && ch <= 0x17F && !IsLatinExtendedACapital(ch) && ch != 0x138 && ch != 0x149) {
    return ch - 1;
  }
  return ch;
}

char32_t ToSmall(char32_t ch) {
  if (ch >= U'A' && ch <= U'Z') return ch + 0x20;
  if (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7) return ch + 0x20;
  if (ch >= 0x100 && ch <= 0x17F && IsLatinExtendedACapital(ch)) return ch + 1;
  return ch;
}

// Returns null for a character with no plain spelling, which FoldWord reports as OtherCharacter.
// The pointer leads into the constant table, so it stays valid.
const Fold* FindFold(char32_t capital) {
  for (const Fold& fold : Folds) {
    if (fold.letter == capital) return &fold;
  }
  return nullptr;
}

bool Contains(std::u32string_view set, char32_t ch) {
  return set.find(ch) != std::u32string_view::npos;
}

bool HasAny(std::u32string_view word, std::u32string_view set) {
  return std::any_of(word.begin(), word.end(), [set](char32_t ch) { return Contains(set, ch); });
}

// The letters of the language in alphabet order, as code page 437 bytes.
std::string LetterOrder(const LanguageRules& rules) {
  // The place of a letter in this string is also its place in the counts vectors that CountLetters
  // fills and AlphabetOfCounts reads, so one order string must serve both. German gives 30 places:
  // A to Z at 0 to 25, then Ä, Ö, Ü and ß.
  std::string order;
  for (char ch = 'A'; ch <= 'Z'; ++ch) order += ch;
  for (char32_t extra : rules.extraLetters) order += static_cast<char>(UnicodeToCp437(extra));
  return order;
}

// Mirrors the layout that Finish writes: the lead byte, the name and its line end, the quote
// before the alphabet, the alphabet and its line end. wordBytes must already hold two bytes of
// line end per word. A name of 7 letters and an alphabet of 100 without words take 1 + 7 + 2 + 1 +
// 100 + 2 = 113. Change both places together.
std::size_t FileSizeOf(std::size_t nameBytes, std::size_t alphabetBytes, std::size_t wordBytes) {
  return 1 + nameBytes + 2 + 1 + alphabetBytes + 2 + wordBytes;
}

// Which words stay within the byte budget: the classes in order of rarity, the most common first,
// while each fits whole; the first class that does not fit whole is thinned evenly over the list,
// so that every part of the alphabet keeps some of its words. Length plays no part.
std::vector<bool> WordsThatFit(const ListWords& words, std::size_t budget) {
  // The result runs parallel to words: kept[i] speaks of words[i].
  std::vector<bool> kept(words.size(), false);
  std::size_t used = 0;
  // A class without words takes no bytes and passes as fitting whole, so the code further down can
  // count on a class with at least one member.
  for (std::size_t rank = 0; rank < RarityCount; ++rank) {
    std::vector<uint32_t> members;
    std::size_t classBytes = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (words[i].rarity != rank) continue;
      members.push_back(static_cast<uint32_t>(i));
      // The two bytes are the carriage return and line feed after the word.
      classBytes += words[i].length + 2;
    }
    if (used + classBytes <= budget) {
      for (std::size_t i : members) kept[i] = true;
      used += classBytes;
      continue;
    }
    // n of the class's words, spread evenly: the largest n whose words fit.
    const std::size_t size = members.size();
    // Picks word j where the running value j * n / size steps up by one, which happens exactly n
    // times over the class. With 5 words and n = 2 the values for j = 0 to 5 are 0, 0, 0, 1, 1, 2,
    // so words 2 and 4 are chosen.
    const auto chosen = [size](std::size_t n, std::size_t j) {
      return (j + 1) * n / size > j * n / size;
    };
    const auto bytesOf = [&](std::size_t n) {
      std::size_t bytes = 0;
      for (std::size_t j = 0; j < size; ++j) {
        if (chosen(n, j)) bytes += words[members[j]].length + 2;
      }
      return bytes;
    };
    // Zero words fit, because used never passes the budget, and the whole class was just found too
    // large, so the two ends start out right. The halving keeps them so until they are neighbours,
    // and low is then a number whose words fit.
    std::size_t low = 0, high = size;  // bytesOf(low) fits, bytesOf(high) does not
    while (high - low > 1) {
      const std::size_t middle = (low + high) / 2;
      (used + bytesOf(middle) <= budget ? low : high) = middle;
    }
    for (std::size_t j = 0; j < size; ++j) {
      if (chosen(low, j)) kept[members[j]] = true;
    }
    // Rarer classes stay out entirely, even if a few bytes are left that a short word of theirs
    // would fill.
    break;
  }
  return kept;
}

// One line of the explanation: the word in UTF-8, its class, whether it stays.
void Explain(std::string& text, std::string_view word, Rarity rarity, bool kept) {
  text += Cp437ToUtf8(word);
  text += ' ';
  // Classes are numbered from 1 in the output, so the enumerator with value 0 prints as 1.
  text += std::to_string(static_cast<int>(rarity) + 1);
  text += rarity == Rarity::Protected ? " protected\n" : kept ? " kept\n" : " left-out\n";
}

// Reports through error and returns the converted name in either case, so the caller must look at
// error first. The length is taken after conversion, one byte per character: "Français" counts 8,
// though its UTF-8 form has 9 bytes.
std::string CheckedName(std::string_view nameUtf8, std::string& error) {
  bool ok = true;
  std::string name = Utf8ToCp437(nameUtf8, &ok);
  if (!ok) {
    error = "the language name \"" + std::string(nameUtf8) +
            "\" has characters that code page 437 lacks";
  } else if (name.size() > MaxNameBytes) {
    error = "the language name \"" + std::string(nameUtf8) + "\" is " +
            std::to_string(name.size()) + " characters long; the menu takes at most " +
            std::to_string(MaxNameBytes);
  } else if (std::any_of(name.begin(), name.end(),
                         [](char ch) { return ch == '"' || static_cast<uint8_t>(ch) < 0x20; })) {
    // In the file a line end closes the name and a double quote opens the alphabet, so neither may
    // stand inside the name.
    error = "the language name may hold no double quote and no control character";
  }
  return name;
}

// The parts of a '|'-separated table entry.
std::vector<std::u32string_view> Split(std::u32string_view list) {
  // The parts are views into the text passed in, which must outlive them. Empty parts are dropped:
  // "a||b" gives two parts and an empty list gives none, so a language with an empty table entry
  // matches nothing in the loops built on this.
  std::vector<std::u32string_view> parts;
  while (!list.empty()) {
    const std::size_t bar = std::min(list.find(U'|'), list.size());
    if (bar > 0) parts.push_back(list.substr(0, bar));
    // The last part has no bar after it, so one step beyond it would run past the end; the minimum
    // stops there.
    list.remove_prefix(std::min(bar + 1, list.size()));
  }
  return parts;
}

bool EndsWith(std::u32string_view word, std::u32string_view ending) {
  return word.size() >= ending.size() && word.substr(word.size() - ending.size()) == ending;
}

bool EndsWithAny(std::u32string_view word, std::u32string_view list) {
  for (std::u32string_view ending : Split(list)) {
    if (EndsWith(word, ending)) return true;
  }
  return false;
}

// A rule is an ending, or an ending and the base ending it replaces, as in "ai>er". For "chantai"
// the ending comes off, "er" goes on, and the form is rare if "chanter" is among bases. "balai"
// would need the base "baler", so with only itself as base it does not match.
bool IsRareEnding(std::u32string_view word, const std::vector<std::u32string>& bases,
                  const LanguageRules& rules) {
  for (std::u32string_view rule : Split(rules.rareEndings)) {
    const std::size_t arrow = rule.find(U'>');
    const std::u32string_view ending = rule.substr(0, arrow);
    if (!EndsWith(word, ending)) continue;
    if (arrow == std::u32string_view::npos) return true;
    std::u32string base(word.substr(0, word.size() - ending.size()));
    base += rule.substr(arrow + 1);
    if (std::find(bases.begin(), bases.end(), base) != bases.end()) return true;
  }
  return false;
}

// The host may also be the infinitive without its r, as the imperative of vos writes it before a
// pronoun ("decime", "tenelo").
bool HasAttachedPronoun(std::u32string_view word, const std::vector<std::u32string>& bases,
                        const LanguageRules& rules) {
  // Tries each pronoun of the table and looks at what stands before it. "dándolas" ends in "las"
  // and leaves "dándo", which ends in the host ending "ndo". An accented vowel in the host is
  // enough as well. For "decime" the host is "deci", and "decir" must be among bases.
  for (std::u32string_view pronoun : Split(rules.attachedPronouns)) {
    // A word that is nothing but the pronoun has no host and is passed over.
    if (!EndsWith(word, pronoun) || word.size() == pronoun.size()) continue;
    const std::u32string_view host = word.substr(0, word.size() - pronoun.size());
    if (EndsWithAny(host, rules.pronounHosts) || HasAny(host, rules.accentedVowels)) return true;
    const std::u32string infinitive = std::u32string(host) + U"r";
    if (std::find(bases.begin(), bases.end(), infinitive) != bases.end()) return true;
  }
  return false;
}

// The lexicon form of a word of at most maxLetters letters, or why it has none.
WordVerdict FoldWord(std::u32string_view word, const LanguageRules& rules, std::string& out,
                     std::size_t maxLetters) {
  // The order of the tests decides which reason is counted when several apply: a word with both a
  // dot and a hyphen is an abbreviation. On each verdict but Kept, out is left empty, so a caller
  // that reuses one string never sees a half-folded word.
  out.clear();
  if (Contains(word, U'.')) return WordVerdict::Abbreviation;
  if (HasAny(word, Apostrophes) || HasAny(word, Hyphens)) return WordVerdict::Punctuation;
  // Must come before the next tests, which read the first letter and step past it.
  if (word.empty()) return WordVerdict::Length;
  // German leaves capitalMarksName off because its nouns carry capitals too; there the names list
  // decides, through IsListedName in Add.
  if (rules.capitalMarksName && IsCapital(word.front())) return WordVerdict::ProperName;
  // A capital after the first letter marks an abbreviation ("ABC", "PCs") in every list.
  if (std::any_of(word.begin() + 1, word.end(), IsCapital)) return WordVerdict::Abbreviation;
  // Each character is tried as A to Z, then as a letter of the language, then as a fold. "Straße"
  // keeps its ß in German and has 6 letters; in a language without ß it becomes STRASSE with 7.
  for (char32_t ch : word) {
    const char32_t capital = ToCapital(ch);
    if (capital >= U'A' && capital <= U'Z') {
      out += static_cast<char>(capital);
    } else if (Contains(rules.extraLetters, capital)) {
      out += static_cast<char>(UnicodeToCp437(capital));
    } else if (const Fold* fold = FindFold(capital)) {
      out += fold->plain;
    } else {
      out.clear();
      return WordVerdict::OtherCharacter;
    }
  }
  if (out.size() < MinWordLetters || out.size() > maxLetters) {
    out.clear();
    return WordVerdict::Length;
  }
  // The lists hold units and short forms in lower case ("km", "mg", "cf"); no vowel gives them
  // away.
  if (out.find_first_of(Vowels) == std::string::npos) {
    out.clear();
    return WordVerdict::Abbreviation;
  }
  return WordVerdict::Kept;
}

// Reaches beyond the letters that Folds knows, on purpose for the effect: a word with such a
// letter stays in one piece and FoldWord turns it down, instead of leaving two fragments that look
// like words. Apostrophes, hyphens and digits end a word, so "l'eau" gives "l" and "eau".
bool IsLetter(char32_t ch) {
  return (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z') ||
         (ch >= 0xC0 && ch <= 0x24F && ch != 0xD7 && ch != 0xF7);
}

// Every run of letters of the lines, a capital at a sentence's start lowered where capitals mark
// names (a line starts a sentence, as the thesaurus's entries do); named tells a capital that
// stands elsewhere.
template <typename Visit>
void ForEachTextWord(const std::vector<std::u32string>& lines, const LanguageRules& rules,
                     Visit visit) {
  // One buffer serves for each word and is cleared after the visit, so a visitor that wants to
  // keep the word must copy it.
  std::u32string word;
  for (const std::u32string& line : lines) {
    bool sentenceStart = true;
    word.clear();
    // Runs one place past the end of the line, so that a word standing at the very end is still
    // handed over.
    for (std::size_t i = 0; i <= line.size(); ++i) {
      if (i < line.size() && IsLetter(line[i])) {
        word += line[i];
        continue;
      }
      if (!word.empty()) {
        bool named = false;
        // In "Le chat de Paris." the first word becomes "le" and is not named, while "Paris" keeps
        // its capital and is named. A name at the start of a sentence cannot be told apart and is
        // lowered like the rest. Where capitals mark no names, words pass unchanged and named
        // stays false.
        if (rules.capitalMarksName && IsCapital(word.front())) {
          if (sentenceStart) {
            word.front() = ToSmall(word.front());
          } else {
            named = true;
          }
        }
        visit(word, named);
        // From here to the next mark that ends a sentence a capital counts as a name. Spaces and
        // quotes in between change nothing, because the flag falls only with a word.
        sentenceStart = false;
      }
      if (i < line.size() && Contains(U".!?:", line[i])) sentenceStart = true;
      word.clear();
    }
  }
}

// Whether a '|'-separated list of tag patterns matches the tags of a reading; a pattern's tags
// are joined by '.', and all of them must be there.
bool MatchesTags(const std::vector<std::u32string_view>& tags, std::u32string_view patterns) {
  // With the tags vblex, pri, p2 and pl the pattern "p2.pl" matches, in whatever order the tags
  // stand; with p2 and sg it does not. An empty list of patterns matches nothing.
  for (std::u32string_view pattern : Split(patterns)) {
    bool all = true;
    while (!pattern.empty() && all) {
      const std::size_t dot = std::min(pattern.find(U'.'), pattern.size());
      all = std::find(tags.begin(), tags.end(), pattern.substr(0, dot)) != tags.end();
      pattern.remove_prefix(std::min(dot + 1, pattern.size()));
    }
    if (all) return true;
  }
  return false;
}

// The word with its last a, o or u umlauted ("Bach" to "Bäch", "Haus" to "Häus").
std::u32string Umlauted(std::u32string word) {
  // Searches from the end, so in a compound the last part changes, as a German plural does it.
  // Capitals are not looked at, and a word without a small a, o or u comes back as it was, which
  // the caller tests for.
  for (std::size_t i = word.size(); i-- > 0;) {
    const char32_t ch = word[i];
    if (ch == U'a' || ch == U'o' || ch == U'u') {
      if (ch == U'u' && i > 0 && word[i - 1] == U'a') --i;  // "au" becomes "äu"
      word[i] = word[i] == U'a' ? U'ä' : word[i] == U'o' ? U'ö' : U'ü';
      return word;
    }
  }
  return word;
}

// A word of the names list, or the genitive of one that the list holds ("Veronas"), unless the
// list holds it as a form of a noun: with a plural ending after it, its last vowel umlauted or
// not ("Bäche" of "Bach"), or as a word that is no name with such an ending or a genitive's s
// after it ("Frauen", "Lebens").
bool IsListedName(const std::u32string& word, const LanguageRules& rules,
                  const WordKnowledge& knowledge,
                  const std::unordered_set<std::u32string>& lines) {
  // A word outside the names list can still be the genitive of a listed name: "Veronas" loses its
  // s, and "Verona" must be in lines and itself pass as a name. Each call works on a shorter word,
  // so the recursion ends.
  if (!knowledge.names.count(word)) {
    const std::u32string stem = word.substr(0, word.size() - 1);
    return word.size() > 2 && word.back() == U's' && lines.count(stem) &&
           IsListedName(stem, rules, knowledge, lines);
  }
  // Umlauted may return the word unchanged; without the comparison a name would then find itself
  // in lines and be taken for a noun's form.
  const std::u32string umlauted = Umlauted(word);
  if (umlauted != word && lines.count(umlauted)) return false;
  // Looks forward, from the word to its plurals: for "Bach" with the ending "e" it finds "Bäche"
  // in lines, so the word is a noun and stays in the game. Languages without pluralEndings skip
  // this loop and the next one.
  for (std::u32string_view ending : Split(rules.pluralEndings)) {
    if (lines.count(word + std::u32string(ending)) ||
        lines.count(umlauted + std::u32string(ending)))
      return false;
  }
  // Looks back, from an inflected form to its stem: "Frauen" without "en" is "Frau", and "Namens"
  // without "n" and "s" is "Name". If lines holds that stem and it is no name itself, the word is
  // its form and no name either.
  for (std::u32string_view ending : Split(rules.pluralEndings)) {
    for (const std::u32string_view genitive : {U"", U"s"}) {
      const std::size_t cut = ending.size() + genitive.size();
      // At least one letter must remain as a stem, or the subtraction below would wrap around.
      if (cut >= word.size()) continue;
      const std::u32string stem = word.substr(0, word.size() - cut);
      if (word.substr(stem.size()) == std::u32string(ending) + std::u32string(genitive) &&
          lines.count(stem) && !IsListedName(stem, rules, knowledge, lines))
        return false;
    }
  }
  // The remaining case is the genitive without a plural ending: "Lebens" is no name when "Leben"
  // is in lines and is none.
  const std::u32string_view genitive = U"s";
  const std::u32string stem = word.substr(0, word.size() - 1);
  return !(word.size() > 2 && word.back() == genitive.front() && lines.count(stem) &&
           !IsListedName(stem, rules, knowledge, lines));
}

// Indexed by the value of Rarity, so the order must follow the enumerators. WordsThatFit also
// takes the classes by that value, lowest first, so the order decides what is left out first when
// space runs short.
constexpr std::string_view RarityNames[RarityCount] = {
    "protected core",         "common base words",          "forms of common verbs",
    "other base words",       "other verb forms",           "unknown to the stemmer",
    "rare forms of common verbs", "other rare forms"};

// Indexed by the value of WordVerdict. The first entry stands for the words that stay, which is
// why DescribeOutcome starts at the second.
constexpr std::string_view VerdictNames[WordVerdictCount] = {
    "kept",
    "proper names",
    "abbreviations",
    "with apostrophes or hyphens",
    "with other characters",
    "shorter than 2 or longer than 10 letters",
    "duplicates",
};

}  // namespace

std::string_view DescribeRarity(Rarity rarity) {
  return RarityNames[static_cast<std::size_t>(rarity)];
}

// The analyser's words and lemmas are stored in this spelling, and lookups go through it too, so
// "cœur" and "coeur" meet in one entry. Accents stay, unlike in FoldWord.
std::u32string WithoutLigatures(std::u32string_view word) {
  std::u32string plain;
  for (char32_t ch : word) {
    if (ch == U'œ' || ch == U'Œ' || ch == U'æ' || ch == U'Æ') {
      const bool small = ch == U'œ' || ch == U'æ';
      const bool oe = ch == U'œ' || ch == U'Œ';
      plain += small ? (oe ? U'o' : U'a') : (oe ? U'O' : U'A');
      plain += small ? U'e' : U'E';
    } else {
      plain += ch;
    }
  }
  return plain;
}

// Asks the analyser's readings first, then the stemmer's base forms, and takes the word as its own
// base when neither knows it. Each lemma is listed once, however many readings share it, because
// CountBaseWords divides a word's count by the number of lemmas.
std::vector<std::u32string> LemmasOf(const std::u32string& word, const WordKnowledge& knowledge) {
  const std::u32string key = WithoutLigatures(word);
  if (const auto read = knowledge.readings.find(key); read != knowledge.readings.end()) {
    std::vector<std::u32string> lemmas;
    for (const Reading& reading : read->second) {
      if (std::find(lemmas.begin(), lemmas.end(), reading.lemma) == lemmas.end())
        lemmas.push_back(reading.lemma);
    }
    return lemmas;
  }
  if (const auto found = knowledge.baseForms.find(key); found != knowledge.baseForms.end())
    return found->second;
  return {key};
}

bool IsTakenAsCommon(const std::u32string& word, const LanguageRules& rules,
                     const WordKnowledge& knowledge) {
  std::string folded;
  // ConvertWord applies the lexicon's own length limit, so a word of more than 10 letters is
  // refused here even if common, which allows up to 40, holds it.
  if (ConvertWord(word, rules, folded) != WordVerdict::Kept) return false;
  if (knowledge.common.count(folded)) return true;
  // Without base forms the core is only a list of words of its texts, foreign ones among them.
  if (knowledge.readings.empty() && knowledge.baseForms.empty()) return false;
  // A form the analyser reads as no verb's (a noun's plural, an adjective's feminine): nouns and
  // adjectives the dictionary inflects as text does, whatever their base word.
  const auto read = knowledge.readings.find(WithoutLigatures(word));
  // The test for an empty list matters: none_of is true for no readings at all, and such a word
  // would be taken without any evidence.
  if (read != knowledge.readings.end() && !read->second.empty() &&
      std::none_of(read->second.begin(), read->second.end(),
                   [](const Reading& reading) { return reading.verb || reading.enclitic; }))
    return true;
  const std::vector<std::u32string> lemmas = LemmasOf(word, knowledge);
  // One lemma in the core is enough, so a form shared by a common and a rare base word goes with
  // the common one.
  if (std::none_of(lemmas.begin(), lemmas.end(),
                   [&](const std::u32string& lemma) { return knowledge.core.count(lemma) != 0; }))
    return false;
  if (knowledge.readings.empty()) return true;  // the stemmer's base forms
  // Where an analyser reads the words, a form it does not know, or knows only with two pronouns
  // attached, is taken only when text uses it: an affix table makes many that nobody writes.
  return read != knowledge.readings.end() &&
         std::any_of(read->second.begin(), read->second.end(),
                     [](const Reading& reading) { return !reading.twoPronouns; });
}

Rarity RarityOf(const std::u32string& word, const LanguageRules& rules,
                const WordKnowledge& knowledge) {
  static const std::vector<std::u32string> none;
  static const std::vector<Reading> unread;
  const std::u32string key = WithoutLigatures(word);
  const auto found = knowledge.baseForms.find(key);
  const std::vector<std::u32string>& stems = found == knowledge.baseForms.end() ? none
                                                                               : found->second;
  const auto read = knowledge.readings.find(key);
  const std::vector<Reading>& readings = read == knowledge.readings.end() ? unread : read->second;
  if (!knowledge.core.empty()) {
    // One base word in the core protects the form, before any question of verb or rare tense. This
    // is how a past tense of a core verb stays in while the same tense of other verbs goes first.
    for (const std::u32string& lemma : LemmasOf(key, knowledge)) {
      if (knowledge.core.count(lemma)) return Rarity::Protected;
    }
  }
  // The analyser's base forms come first; the stemmer's fill in for the words it does not know.
  std::vector<std::u32string> bases;
  for (const Reading& reading : readings) bases.push_back(reading.lemma);
  if (readings.empty()) bases = stems;
  // A word without any base is unknown only if stemmer data was given at all; without it, missing
  // bases say nothing about the word. Where unanalysedAreVerbForms is set, such words go on and
  // are treated as verb forms.
  if (bases.empty() && !knowledge.baseForms.empty() && !rules.unanalysedAreVerbForms)
    return Rarity::Unknown;
  bool verbForm = rules.unanalysedAreVerbForms && bases.empty() && !rules.verbEndings.empty();
  // One reading that is no verb's is enough to make it a base word: "porte", read both as a noun
  // and as a form of "porter", is no mere verb form.
  if (!readings.empty()) {
    // The infinitive is the verb's headword, a base word.
    verbForm = std::all_of(readings.begin(), readings.end(), [&](const Reading& reading) {
      return reading.verb && reading.lemma != key;
    });
  } else if (!bases.empty()) {
    // Without readings the shape of the base decides: "chante" with the base "chanter" is a verb
    // form, since the base differs from the word and has an infinitive's ending. A base equal to
    // the word, or one such as "chat", makes it none.
    verbForm = std::none_of(bases.begin(), bases.end(), [&](const std::u32string& base) {
      return base == key || !EndsWithAny(base, rules.verbEndings);
    });
  }
  std::string folded;
  // A verb form does not become common by standing in a text itself; its base word must be common,
  // which the loop below tests. The longer limit applies because a base may be longer than a word
  // of the game.
  bool common = FoldWord(key, rules, folded, MaxCommonLetters) == WordVerdict::Kept &&
                knowledge.common.count(folded) && !verbForm;
  for (const std::u32string& base : bases) {
    if (FoldWord(base, rules, folded, MaxCommonLetters) == WordVerdict::Kept &&
        knowledge.common.count(folded))
      common = true;
  }
  // The analyser's dictionary holds a language's everyday words: what it reads is common.
  if (!verbForm) return common || !readings.empty() ? Rarity::CommonBaseWord : Rarity::BaseWord;
  bool rare = false;
  if (!readings.empty()) {
    // The form must be rare in each of its readings: one that is also an ordinary present tense is
    // kept among the usual forms. Each reading is tested against its own lemma alone, so an ending
    // cannot pair with the base of another reading.
    rare = std::all_of(readings.begin(), readings.end(), [&](const Reading& reading) {
      return reading.rare || reading.enclitic || IsRareEnding(key, {reading.lemma}, rules);
    });
  } else {
    // Attached pronouns are guessed from the spelling only here; with readings, the analyser's own
    // mark answers that question.
    rare = IsRareEnding(key, bases, rules) || HasAttachedPronoun(key, bases, rules);
  }
  if (rare) return common ? Rarity::RareCommonForm : Rarity::RareForm;
  return common ? Rarity::CommonVerbForm : Rarity::VerbForm;
}

// Adds to common and clears nothing, so several texts can be gathered by repeated calls. The named
// flag can be ignored: a word that kept its capital in a language where capitals mark names fails
// in FoldWord anyway.
void AddCommonWords(const std::vector<std::u32string>& lines, const LanguageRules& rules,
                    std::unordered_set<std::string>& common) {
  std::string folded;
  ForEachTextWord(lines, rules, [&](const std::u32string& word, bool) {
    if (FoldWord(word, rules, folded, MaxCommonLetters) == WordVerdict::Kept) common.insert(folded);
  });
}

void AddBaseForms(const std::vector<std::u32string>& lines,
                  std::unordered_map<std::u32string, std::vector<std::u32string>>& baseForms) {
  for (const std::u32string& line : lines) {
    // A usable line is a form, one space and its base. Lines without a space, with nothing before
    // or after it, or with a second space are skipped without a message.
    const std::size_t space = line.find(U' ');
    if (space == std::u32string::npos || space == 0) continue;
    std::u32string form = line.substr(0, space);
    std::u32string base = line.substr(space + 1);
    if (base.empty() || base.find(U' ') != std::u32string::npos) continue;
    // A form may come with several bases on separate lines; they gather here in the order met,
    // each once.
    std::vector<std::u32string>& bases = baseForms[form];
    if (std::find(bases.begin(), bases.end(), base) == bases.end()) bases.push_back(base);
  }
}

void AddReadings(const std::vector<std::u32string>& lines, const LanguageRules& rules,
                 WordKnowledge& knowledge) {
  std::vector<std::u32string_view> tags;
  for (const std::u32string& line : lines) {
    // A line looks like ^parle/parler<vblex><pri><p3><sg>$: the word as written, then its
    // analyses, each after a slash. Lines without the leading ^ or the closing $ are skipped.
    const std::size_t end = line.find(U'$');
    if (line.empty() || line.front() != U'^' || end == std::u32string::npos) continue;
    const std::u32string_view token = std::u32string_view(line).substr(1, end - 1);
    const std::u32string_view rest = std::u32string_view(line).substr(end + 1);
    std::vector<std::u32string_view> parts;
    for (std::u32string_view part = token; !part.empty();) {
      const std::size_t slash = std::min(part.find(U'/'), part.size());
      parts.push_back(part.substr(0, slash));
      part.remove_prefix(std::min(slash + 1, part.size()));
    }
    // The analyser puts * before a word it does not know. Such a word gets no entry, which lets
    // LemmasOf and RarityOf fall back on the stemmer's base forms.
    if (parts.size() < 2 || parts[1].front() == U'*') continue;
    // A word analysed together with its dot is noted as an abbreviation, without the dot and with
    // a small first letter, and gets no readings. If the same word was already read without a dot,
    // it is an ordinary word and is not noted.
    if (parts[0].size() > 1 && parts[0].back() == U'.') {
      std::u32string word(parts[0].substr(0, parts[0].size() - 1));
      word.front() = ToSmall(word.front());
      word = WithoutLigatures(word);
      if (!knowledge.readings.count(word)) knowledge.abbreviations.insert(word);
      continue;
    }
    if (!rest.empty()) continue;  // more than one word, or the word and the dot after it
    // The lines may come a part at a time: a word read without its dot is no abbreviation,
    // whichever part reads it first.
    const std::u32string key = WithoutLigatures(parts[0]);
    knowledge.abbreviations.erase(key);
    // Appends to what earlier lines gave for the word, so reading the same text twice would double
    // its readings.
    std::vector<Reading>& readings = knowledge.readings[key];
    for (std::size_t i = 1; i < parts.size(); ++i) {
      const std::u32string_view analysis = parts[i];
      const std::size_t open = std::min(analysis.find(U'<'), analysis.size());
      Reading reading;
      reading.lemma = WithoutLigatures(analysis.substr(0, open));
      reading.lemma.erase(std::remove(reading.lemma.begin(), reading.lemma.end(), U'#'),
                          reading.lemma.end());
      // A + joins attached words to the first one. Tags are collected only up to it, so that verb
      // and rare describe the verb and not the pronoun: decir<vblex><inf>+lo<prn><enc> gives the
      // tags vblex and inf.
      const std::size_t plus = std::min(analysis.find(U'+'), analysis.size());
      tags.clear();
      // Each turn starts on a < and takes the text up to the next >. If a tag is not closed, the
      // minimum with plus ends it there and the loop stops.
      for (std::size_t at = open; at < plus;) {
        const std::size_t close = std::min(analysis.find(U'>', at), plus);
        tags.push_back(analysis.substr(at + 1, close - at - 1));
        at = close + 1;
      }
      reading.verb = MatchesTags(tags, rules.verbTags);
      reading.rare = MatchesTags(tags, rules.rareTags);
      // Searching from the + onwards counts the pronouns: one <enc> sets enclitic, and a second
      // one after it sets twoPronouns too. Without a + the search starts at the end and finds
      // nothing.
      const std::size_t enclitic = analysis.find(U"<enc>", plus);
      reading.enclitic = enclitic != std::u32string_view::npos;
      reading.twoPronouns =
          reading.enclitic && analysis.find(U"<enc>", enclitic + 1) != std::u32string_view::npos;
      if (reading.lemma.empty()) continue;
      readings.push_back(std::move(reading));
    }
  }
}

void CountBaseWords(const std::vector<std::u32string>& lines, const LanguageRules& rules,
                    const WordKnowledge& knowledge, BaseWordCounts& counts) {
  std::unordered_map<std::u32string, std::size_t> words;
  std::size_t total = 0;
  ForEachTextWord(lines, rules, [&](const std::u32string& word, bool named) {
    // Names count towards the total but earn no share, so a text full of names does not lift its
    // other words.
    ++total;
    if (!named) ++words[word];
  });
  for (const auto& [word, count] : words) {
    const std::vector<std::u32string> lemmas = LemmasOf(word, knowledge);
    // A word standing 4 times in a text of 100 words, with two lemmas, gives each 4 / 200 = 0.02.
    // The shares are relative to the lines of this call, so a short text weighs as much as a long
    // one when several are added up. With no words the loop does not run and nothing is divided by
    // zero.
    const double share = static_cast<double>(count) / static_cast<double>(total * lemmas.size());
    for (const std::u32string& lemma : lemmas) counts[lemma] += share;
  }
}

void ChooseCore(const BaseWordCounts& counts, const LanguageRules& rules,
                WordKnowledge& knowledge) {
  std::vector<std::pair<double, std::u32string>> ranked;
  for (const auto& [lemma, count] : counts) ranked.emplace_back(count, lemma);
  // A small text may yield fewer base words than the language asks for; all of them then form the
  // core.
  const std::size_t n = std::min(rules.coreBaseWords, ranked.size());
  // Equal shares are ordered by the lemma itself. Without that, the order of the map would decide
  // which of them make the cut, and the same input could give different lexicons.
  std::partial_sort(ranked.begin(), ranked.begin() + n, ranked.end(),
                    [](const auto& a, const auto& b) {
                      return a.first != b.first ? a.first > b.first : a.second < b.second;
                    });
  for (std::size_t i = 0; i < n; ++i) knowledge.core.insert(ranked[i].second);
}

// Codes are compared exactly, so "EN" is not found. The result is null for an unknown code and
// otherwise points into the constant table.
const LanguageRules* FindLanguage(std::string_view code) {
  for (const LanguageRules& rules : Languages) {
    if (rules.code == code) return &rules;
  }
  return nullptr;
}

std::vector<const LanguageRules*> AllLanguages() {
  std::vector<const LanguageRules*> all;
  for (const LanguageRules& rules : Languages) all.push_back(&rules);
  return all;
}

std::string Utf32ToUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t ch : text) AppendUtf8(out, ch);
  return out;
}

std::string KnownLanguageCodes() {
  std::string codes;
  for (const LanguageRules& rules : Languages) {
    if (!codes.empty()) codes += ", ";
    codes += rules.code;
  }
  return codes;
}

// The limit of MaxWordLetters is what guarantees that a kept word fits the fixed array of
// ListWord.
WordVerdict ConvertWord(std::u32string_view word, const LanguageRules& rules, std::string& out) {
  return FoldWord(word, rules, out, MaxWordLetters);
}

bool DecodeUtf8Lines(std::string_view text, std::vector<std::u32string>& lines,
                     std::size_t& badLine) {
  // A failure stops at the first bad byte sequence: lines then holds the lines before it, and
  // badLine counts from 1. Empty lines between others are kept, so line numbers agree with the
  // text, but a line end at the very end adds no extra line.
  lines.clear();
  std::u32string line;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<uint8_t>(text[i]);
    if (lead == '\n') {
      if (!line.empty() && line.back() == U'\r') line.pop_back();
      lines.push_back(line);
      line.clear();
      ++i;
      continue;
    }
    // The leading bits of the first byte give the length of the sequence. A continuation byte
    // standing alone, or a byte from 0xF8 up, gives 0 and is refused below.
    const int length = lead < 0x80         ? 1
                       : (lead >> 5) == 6  ? 2
                       : (lead >> 4) == 14 ? 3
                       : (lead >> 3) == 30 ? 4
                                           : 0;
    char32_t ch = length == 1   ? lead
                  : length == 2 ? lead & 0x1F
                  : length == 3 ? lead & 0x0F
                                : lead & 0x07;
    // Checked before the loop reads on, so a sequence cut off by the end of the text is refused
    // and never read past it.
    bool ok = length != 0 && i + length <= text.size();
    for (int k = 1; ok && k < length; ++k) {
      const auto next = static_cast<uint8_t>(text[i + k]);
      ok = (next >> 6) == 2;
      // Each further byte brings six bits: é is C3 A9, so 3 shifted by six is 0xC0, and with 0x29
      // it becomes 0xE9.
      ch = (ch << 6) | (next & 0x3F);
    }
    // The smallest character that needs each length. A longer spelling than necessary is refused:
    // C0 AF would decode to 0x2F, which is below 0x80 and must be written in one byte.
    constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (!ok || ch < Smallest[length] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) {
      badLine = lines.size() + 1;
      return false;
    }
    line += ch;
    i += length;
  }
  if (!line.empty() && line.back() == U'\r') line.pop_back();
  if (!line.empty()) lines.push_back(line);
  return true;
}

void DecodeLatin1Lines(std::string_view text, std::vector<std::u32string>& lines) {
  lines.clear();
  std::u32string line;
  for (char byte : text) {
    if (byte == '\n') {
      if (!line.empty() && line.back() == U'\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      // Latin-1 bytes equal their Unicode numbers, so this decoding cannot fail. The step through
      // uint8_t is needed because char may be signed, and 0xE9 would otherwise become a huge
      // number.
      line += static_cast<char32_t>(static_cast<uint8_t>(byte));
    }
  }
  if (!line.empty() && line.back() == U'\r') line.pop_back();
  if (!line.empty()) lines.push_back(line);
}

namespace {

// How often each letter of the order stands in the word is added to counts.
void CountLetters(std::string_view word, const std::string& order,
                  std::vector<std::size_t>& counts) {
  for (char ch : word) {
    // Letters outside the order are not counted; they would have no place in counts.
    const std::size_t at = order.find(ch);
    if (at != std::string::npos) ++counts[at];
  }
}

std::string AlphabetOfCounts(const std::string& order, const std::vector<std::size_t>& counts) {
  const std::size_t total = std::accumulate(counts.begin(), counts.end(), std::size_t{0});
  // Without any counted letter the divisions below would be by zero.
  if (total == 0) return {};
  // Each letter's share of AlphabetTarget, at least one; what rounding down leaves goes to the
  // largest remainders, the earlier letter first on a tie.
  std::vector<std::size_t> repeats(order.size(), 0);
  std::vector<std::size_t> remainders(order.size(), 0);
  std::size_t placed = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (counts[i] == 0) continue;
    const std::size_t share = counts[i] * AlphabetTarget;
    // Were AlphabetTarget 10, the counts 5, 3 and 1 would give 50 / 9, 30 / 9 and 10 / 9, so 5, 3
    // and 1 places with remainders 5, 3 and 1. One place is left and goes to the first letter.
    // Lifting rare letters to one can push the sum past the target, by at most one for each letter
    // of the order.
    repeats[i] = std::max<std::size_t>(1, share / total);
    // A letter lifted to one has already got more than its share, so it goes to the back of the
    // queue for leftover places.
    remainders[i] = share / total == 0 ? 0 : share % total;
    placed += repeats[i];
  }
  std::vector<std::size_t> byRemainder(order.size());
  std::iota(byRemainder.begin(), byRemainder.end(), 0);
  // The sort must be stable, or letters with equal remainders could change places and the tie rule
  // would be lost.
  std::stable_sort(byRemainder.begin(), byRemainder.end(),
                   [&](std::size_t a, std::size_t b) { return remainders[a] > remainders[b]; });
  for (std::size_t i = 0; placed < AlphabetTarget && i < byRemainder.size(); ++i) {
    // Letters that no word uses also have remainder 0 and stand in the queue; they must not enter
    // the alphabet.
    if (counts[byRemainder[i]] == 0) continue;
    ++repeats[byRemainder[i]];
    ++placed;
  }
  std::string alphabet;
  for (std::size_t i = 0; i < order.size(); ++i) alphabet.append(repeats[i], order[i]);
  return alphabet;
}

// FNV-1a over the letters.
std::size_t HashOf(std::string_view letters) {
  uint64_t hash = 14695981039346656037u;
  for (char ch : letters) hash = (hash ^ static_cast<uint8_t>(ch)) * 1099511628211u;
  // Mixes the upper half into the lower, since the index masks off all but the low bits.
  return static_cast<std::size_t>(hash ^ (hash >> 32));
}

}  // namespace

std::string MakeAlphabet(const std::vector<std::string>& words, const LanguageRules& rules) {
  const std::string order = LetterOrder(rules);
  std::vector<std::size_t> counts(order.size(), 0);
  for (const std::string& word : words) CountLetters(word, order, counts);
  return AlphabetOfCounts(order, counts);
}

LexiconBuilder::LexiconBuilder(const BuildRequest& request) : request_(request) {
  // A bad name is noted in the outcome instead of being thrown: Add then does nothing and Finish
  // hands the error back, so callers need to look only at the end.
  name_ = CheckedName(request.nameUtf8, outcome_.error);
}

void LexiconBuilder::Add(const std::vector<std::u32string>& lines) {
  if (!outcome_.error.empty()) return;
  static const WordKnowledge nothingKnown;
  const WordKnowledge& knowledge = request_.knowledge ? *request_.knowledge : nothingKnown;
  std::string converted;
  for (const std::u32string& line : lines) {
    if (line.empty()) continue;
    // A line passes the tests one after another while its verdict is still Kept, so it is counted
    // under one reason. Keep comes last because it changes the list: a name or an abbreviation
    // must not get that far.
    WordVerdict verdict = ConvertWord(line, *request_.rules, converted);
    // Gets the line as written, not the folded word, because the names list depends on capitals
    // and umlauts.
    if (verdict == WordVerdict::Kept &&
        IsListedName(line, *request_.rules, knowledge, knowledge.listed))
      verdict = WordVerdict::ProperName;
    if (verdict == WordVerdict::Kept && knowledge.abbreviations.count(WithoutLigatures(line)))
      verdict = WordVerdict::Abbreviation;
    if (verdict == WordVerdict::Kept && !Keep(converted, RarityOf(line, *request_.rules, knowledge)))
      verdict = WordVerdict::Duplicate;
    ++outcome_.verdicts[static_cast<std::size_t>(verdict)];
  }
}

// Spellings that fold to one lexicon word make one word, as common as the most common of them.
bool LexiconBuilder::Keep(std::string_view letters, Rarity rarity) {
  // Growing comes first, also because the index starts out empty and the mask below would be
  // meaningless for size 0. With 1024 places it holds 819 words: for the next one 5 * 820 = 4100
  // exceeds 4 * 1024 = 4096.
  if (5 * (words_.size() + 1) > 4 * index_.size()) GrowIndex();
  // Works as a remainder because the size is a power of two: 1024, doubled each time.
  const std::size_t mask = index_.size() - 1;
  std::size_t at = HashOf(letters) & mask;
  // Steps to the next place until the word or a gap turns up. The loop ends because a fifth of the
  // places stay free. An entry is the word's number counted from 1, so that 0 can mean a free
  // place.
  for (; index_[at] != 0; at = (at + 1) & mask) {
    ListWord& word = words_[index_[at] - 1];
    if (word.Letters() != letters) continue;
    // The lower value is the more common class. "cote" and "côté" are both COTE, and the word gets
    // the better class of the two, whichever comes first.
    word.rarity = std::min(word.rarity, static_cast<uint8_t>(rarity));
    return false;
  }
  if (words_.size() == UINT32_MAX) throw std::bad_alloc();  // more than the index can number
  // This may move the whole list in memory, which is why the index holds numbers and not pointers.
  ListWord& word = words_.emplace_back();
  std::copy(letters.begin(), letters.end(), word.letters);
  word.length = static_cast<uint8_t>(letters.size());
  word.rarity = static_cast<uint8_t>(rarity);
  index_[at] = static_cast<uint32_t>(words_.size());
  return true;
}

// Twice the size, at least 1024 places; Keep fills at most four fifths of them.
void LexiconBuilder::GrowIndex() {
  std::vector<uint32_t> grown(std::max<std::size_t>(1024, 2 * index_.size()), 0);
  const std::size_t mask = grown.size() - 1;
  for (uint32_t number : index_) {
    if (number == 0) continue;
    // The words are known to differ, so they are placed without comparing letters; only a free
    // place is sought.
    std::size_t at = HashOf(words_[number - 1].Letters()) & mask;
    while (grown[at] != 0) at = (at + 1) & mask;
    grown[at] = number;
  }
  index_ = std::move(grown);
}

BuildOutcome LexiconBuilder::Finish() {
  // Ends the builder's work: the outcome is moved away, and the index and, on success, the words
  // are released after it.
  BuildOutcome outcome = std::move(outcome_);
  if (!outcome.error.empty()) return outcome;
  // Only Keep and GrowIndex use the index, so its memory is given back before the file is put
  // together.
  index_ = {};
  for (const ListWord& word : words_) ++outcome.byRarity[word.rarity];
  if (words_.empty()) {
    outcome.error = "no word of the list fits the rules of the language";
    return outcome;
  }

  const std::string order = LetterOrder(*request_.rules);
  std::vector<std::size_t> counts(order.size(), 0);
  std::size_t wordBytes = 0;
  for (const ListWord& word : words_) {
    CountLetters(word.Letters(), order, counts);
    wordBytes += word.length + 2;
  }
  // Leaving words out shifts the letter counts, and with them the alphabet's length, which is not
  // known before the choice is made. So the budget reserves the longest alphabet that
  // AlphabetOfCounts can return, and the finished file cannot pass the limit.
  const std::size_t longestAlphabet = AlphabetTarget + order.size();
  const std::size_t fullSize =
      FileSizeOf(name_.size(), AlphabetOfCounts(order, counts).size(), wordBytes);
  std::vector<bool> kept(words_.size(), true);
  std::size_t keptCount = words_.size();
  if (fullSize > LexiconByteLimit) {
    // Without leave to truncate, a list that is too large gives an error and no bytes, but the
    // verdicts and classes counted so far are still returned.
    if (!request_.truncate) {
      outcome.error =
          "the lexicon would take " + std::to_string(fullSize) + " bytes, more than the " +
          std::to_string(LexiconByteLimit) +
          " (30 blocks of 49152) the game can load; --truncate keeps the words that fit";
      return outcome;
    }
    kept = WordsThatFit(words_, LexiconByteLimit - FileSizeOf(name_.size(), longestAlphabet, 0));
    keptCount = static_cast<std::size_t>(std::count(kept.begin(), kept.end(), true));
    outcome.leftOutToFit = words_.size() - keptCount;
    outcome.warnings.push_back("the words fill " + std::to_string(fullSize) +
                               " bytes, more than the " + std::to_string(LexiconByteLimit) +
                               " the game can load: kept " + std::to_string(keptCount) + " of " +
                               std::to_string(words_.size()) + ", the rarest left out");
  }
  // Counted afresh over the words that stay, so that the alphabet in the file matches its own
  // words and not those left out.
  std::fill(counts.begin(), counts.end(), 0);
  for (std::size_t i = 0; i < words_.size(); ++i) {
    const ListWord& word = words_[i];
    if (request_.explain)
      Explain(outcome.explanation, word.Letters(), static_cast<Rarity>(word.rarity), kept[i]);
    if (!kept[i]) continue;
    ++outcome.keptByRarity[word.rarity];
    CountLetters(word.Letters(), order, counts);
  }

  // Words follow in the order in which Add first met them. The pieces written here and their line
  // ends must agree with FileSizeOf, or the size check no longer speaks of the real file.
  std::string& bytes = outcome.bytes;
  bytes += LeadByte;
  bytes += name_;
  bytes += "\r\n\"";
  bytes += AlphabetOfCounts(order, counts);
  bytes += "\r\n";
  for (std::size_t i = 0; i < words_.size(); ++i) {
    if (!kept[i]) continue;
    bytes += words_[i].Letters();
    bytes += "\r\n";
  }
  outcome.wordsWritten = keptCount;
  words_ = {};
  return outcome;
}

BuildOutcome BuildLexicon(const std::vector<std::u32string>& lines, const BuildRequest& request) {
  LexiconBuilder builder(request);
  builder.Add(lines);
  return builder.Finish();
}

std::string DescribeOutcome(const BuildOutcome& outcome) {
  std::string text = std::to_string(outcome.wordsWritten) + " words written, " +
                     std::to_string(outcome.bytes.size()) + " bytes; left out of the list:";
  if (outcome.leftOutToFit != 0) {
    text += " " + std::to_string(outcome.leftOutToFit) + " to fit the limit (";
    // Goes through the classes in order of rarity, also those without words, so the place where
    // the cut fell can be read off: full classes first, then one in part, then zeros.
    for (std::size_t i = 0; i < RarityCount; ++i) {
      if (i != 0) text += ", ";
      text += std::string(RarityNames[i]) + " " + std::to_string(outcome.keptByRarity[i]) +
              " of " + std::to_string(outcome.byRarity[i]);
    }
    text += " kept),";
  }
  for (std::size_t i = 1; i < WordVerdictCount; ++i) {
    if (outcome.verdicts[i] == 0) continue;
    text.append(" ").append(std::to_string(outcome.verdicts[i])).append(" ");
    text.append(VerdictNames[i]).append(",");
  }
  // Takes away the comma after the last reason. If nothing was left out, it takes the colon after
  // "left out of the list" instead, so the text is never left with a dangling mark.
  text.pop_back();
  return text;
}
