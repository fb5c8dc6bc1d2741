// Every form of a hunspell dictionary: its headwords with their prefixes and suffixes applied.
// Forms the dictionary marks as parts of compounds only, as needing a further affix, or as
// forbidden are no words of their own and stay out; so, when asked, are those it never suggests.
#include "hunspell_forms.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "lexicon_builder.h"

namespace {

// One character class of an affix condition: a letter, "." or a bracket group.
struct ConditionPart {
  std::u32string letters;  // empty with any set: every letter
  bool any = false;
  bool negated = false;
};

struct Affix {
  std::u32string strip;
  std::u32string add;
  std::u32string continuation;  // further suffix flags of the form
  std::vector<ConditionPart> condition;
};

struct AffixClass {
  bool suffix = true;
  bool cross = false;
  std::vector<Affix> entries;
};

std::vector<ConditionPart> ParseCondition(const std::u32string& text) {
  std::vector<ConditionPart> parts;
  for (std::size_t i = 0; i < text.size(); ++i) {
    ConditionPart part;
    if (text[i] == U'.') {
      part.any = true;
    } else if (text[i] == U'[') {
      std::size_t end = text.find(U']', i);
      if (end == std::u32string::npos) end = text.size();
      std::size_t first = i + 1;
      if (first < end && text[first] == U'^') {
        part.negated = true;
        ++first;
      }
      part.letters = text.substr(first, end - first);
      i = end;
    } else {
      part.letters = std::u32string(1, text[i]);
    }
    parts.push_back(part);
  }
  return parts;
}

bool PartMatches(const ConditionPart& part, char32_t ch) {
  if (part.any) return true;
  return (part.letters.find(ch) != std::u32string::npos) != part.negated;
}

// A suffix condition looks at the word's end, a prefix condition at its start.
bool ConditionHolds(const std::vector<ConditionPart>& condition, const std::u32string& word,
                    bool suffix) {
  if (condition.size() > word.size()) return false;
  const std::size_t start = suffix ? word.size() - condition.size() : 0;
  for (std::size_t i = 0; i < condition.size(); ++i) {
    if (!PartMatches(condition[i], word[start + i])) return false;
  }
  return true;
}

bool Apply(const AffixClass& affixClass, const Affix& affix, const std::u32string& word,
           std::u32string& form) {
  if (!ConditionHolds(affix.condition, word, affixClass.suffix)) return false;
  if (affix.strip.size() > word.size() || affix.strip.size() == word.size()) return false;
  if (affixClass.suffix) {
    if (word.compare(word.size() - affix.strip.size(), affix.strip.size(), affix.strip) != 0)
      return false;
    form = word.substr(0, word.size() - affix.strip.size()) + affix.add;
  } else {
    if (word.compare(0, affix.strip.size(), affix.strip) != 0) return false;
    form = affix.add + word.substr(affix.strip.size());
  }
  return true;
}

std::vector<std::u32string> Fields(const std::u32string& line) {
  std::vector<std::u32string> fields;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == U' ' || line[at] == U'\t')) ++at;
    std::size_t end = at;
    while (end < line.size() && line[end] != U' ' && line[end] != U'\t') ++end;
    if (end > at) fields.push_back(line.substr(at, end - at));
    at = end;
  }
  return fields;
}

std::u32string EmptyIfZero(const std::u32string& text) { return text == U"0" ? U"" : text; }

// The flags that say a form is no word on its own; 0 where the dictionary names none.
struct SpecialFlags {
  char32_t needAffix = 0;       // NEEDAFFIX: the stem takes an affix before it is a word
  char32_t onlyInCompound = 0;  // ONLYINCOMPOUND: a compound's part only
  char32_t forbidden = 0;       // FORBIDDENWORD: not a word, however it is formed
  char32_t noSuggest = 0;       // NOSUGGEST: accepted, never offered (vulgar and obscene words)
};

bool HasFlag(const std::u32string& flags, char32_t flag) {
  return flag != 0 && flags.find(flag) != std::u32string::npos;
}

// A dictionary's flags as one character each: with FLAG long every flag is two characters,
// which become one code; false when the text cannot be read so.
bool FlagCodes(const std::u32string& text, bool longFlags, std::u32string& codes) {
  if (!longFlags) {
    codes = text;
    return true;
  }
  codes.clear();
  if (text.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    if (text[i] > 0xFFFF || text[i + 1] > 0xFFFF) {
      codes.clear();
      return false;
    }
    codes += static_cast<char32_t>(text[i] << 16 | text[i + 1]);
  }
  return true;
}

}  // namespace

bool ExpandHunspell(std::string_view aff, std::string_view dic, std::vector<std::u32string>& forms,
                    std::string& error, Headwords headwords) {
  std::vector<std::u32string> affLines, dicLines;
  std::size_t badLine = 0;
  if (!DecodeUtf8Lines(aff, affLines, badLine) || !DecodeUtf8Lines(dic, dicLines, badLine)) {
    error = "the dictionary is not UTF-8";
    return false;
  }
  std::map<char32_t, AffixClass> classes;
  SpecialFlags special;
  bool longFlags = false;
  std::u32string code;
  for (const std::u32string& line : affLines) {
    const std::vector<std::u32string> fields = Fields(line);
    if (fields.size() == 2 && FlagCodes(fields[1], longFlags, code) && code.size() == 1) {
      if (fields[0] == U"NEEDAFFIX") special.needAffix = code[0];
      if (fields[0] == U"ONLYINCOMPOUND") special.onlyInCompound = code[0];
      if (fields[0] == U"FORBIDDENWORD") special.forbidden = code[0];
      if (fields[0] == U"NOSUGGEST" && headwords == Headwords::Suggested)
        special.noSuggest = code[0];
    }
    if (fields.size() >= 2 && fields[0] == U"SET" && fields[1] != U"UTF-8") {
      error = "the dictionary is not UTF-8";
      return false;
    }
    // Without a FLAG line, as with FLAG UTF-8, every flag is one character.
    if (fields.size() >= 2 && fields[0] == U"FLAG") {
      longFlags = fields[1] == U"long";
      if (!longFlags && fields[1] != U"UTF-8") {
        error = "the dictionary's flags are neither single characters nor pairs";
        return false;
      }
    }
    if (fields.size() < 4 || (fields[0] != U"SFX" && fields[0] != U"PFX")) continue;
    if (!FlagCodes(fields[1], longFlags, code) || code.size() != 1) continue;
    AffixClass& affixClass = classes[code[0]];
    if (fields.size() == 4) {  // the class's head: cross product, number of entries
      affixClass.suffix = fields[0] == U"SFX";
      affixClass.cross = fields[2] == U"Y";
      continue;
    }
    Affix affix;
    affix.strip = EmptyIfZero(fields[2]);
    std::u32string add = fields[3];
    const std::size_t slash = add.find(U'/');
    if (slash != std::u32string::npos) {
      FlagCodes(add.substr(slash + 1), longFlags, affix.continuation);
      add.resize(slash);
    }
    affix.add = EmptyIfZero(add);
    affix.condition = ParseCondition(fields[4]);
    affixClass.entries.push_back(affix);
  }

  // A form that ends a word and that a prefix may still take.
  struct Suffixed {
    std::u32string form;
    bool cross;
    bool needsAffix;  // a word only with a prefix before it
  };
  const auto notAlone = [&](const std::u32string& continuation) {
    return HasFlag(continuation, special.onlyInCompound);
  };
  const auto suffixes = [&](const std::u32string& word, const std::u32string& flags,
                            std::vector<Suffixed>& out) {
    std::u32string form;
    for (char32_t flag : flags) {
      const auto found = classes.find(flag);
      if (found == classes.end() || !found->second.suffix) continue;
      for (const Affix& affix : found->second.entries) {
        if (notAlone(affix.continuation) || !Apply(found->second, affix, word, form)) continue;
        out.push_back({form, found->second.cross, HasFlag(affix.continuation, special.needAffix)});
        // A second suffix on the first one's form.
        std::u32string second;
        for (char32_t next : affix.continuation) {
          const auto nextClass = classes.find(next);
          if (nextClass == classes.end() || !nextClass->second.suffix) continue;
          for (const Affix& more : nextClass->second.entries) {
            if (notAlone(more.continuation) || HasFlag(more.continuation, special.needAffix) ||
                !Apply(nextClass->second, more, form, second))
              continue;
            out.push_back({second, found->second.cross && nextClass->second.cross, false});
          }
        }
      }
    }
  };

  forms.clear();
  std::set<std::u32string> forbidden;
  std::u32string form;
  for (std::size_t n = 1; n < dicLines.size(); ++n) {  // the first line counts the headwords
    const std::u32string& line = dicLines[n];
    const std::size_t end = std::min(line.find_first_of(U" \t"), line.size());
    const std::size_t slash = std::min(line.find(U'/'), end);
    if (slash == 0) continue;
    const std::u32string word = line.substr(0, slash);
    std::u32string flags;
    if (slash < end) FlagCodes(line.substr(slash + 1, end - slash - 1), longFlags, flags);
    if (HasFlag(flags, special.forbidden)) {
      forbidden.insert(word);
      continue;
    }
    if (HasFlag(flags, special.onlyInCompound) || HasFlag(flags, special.noSuggest)) continue;
    if (!HasFlag(flags, special.needAffix)) forms.push_back(word);
    std::vector<Suffixed> suffixed;
    suffixes(word, flags, suffixed);
    for (const Suffixed& one : suffixed) {
      if (!one.needsAffix) forms.push_back(one.form);
    }
    for (char32_t flag : flags) {
      const auto found = classes.find(flag);
      if (found == classes.end() || found->second.suffix) continue;
      for (const Affix& affix : found->second.entries) {
        if (notAlone(affix.continuation)) continue;
        if (Apply(found->second, affix, word, form)) forms.push_back(form);
        if (!found->second.cross) continue;
        for (const Suffixed& one : suffixed) {
          if (one.cross && Apply(found->second, affix, one.form, form)) forms.push_back(form);
        }
      }
    }
  }
  if (!forbidden.empty()) {
    forms.erase(std::remove_if(forms.begin(), forms.end(),
                               [&](const std::u32string& one) { return forbidden.count(one) != 0; }),
                forms.end());
  }
  return true;
}
