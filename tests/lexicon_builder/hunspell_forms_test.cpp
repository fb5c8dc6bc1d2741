// The builder's reader of hunspell dictionaries: every form, as hunspell itself accepts them.
#include "hunspell_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A small dictionary in the way of the Spanish one: a derivation suffix that takes the plural
// suffix in turn, a prefix that combines with suffixes, one that does not, conditions.
constexpr char Aff[] =
    "SET UTF-8\n"
    "FLAG UTF-8\n"
    "PFX a Y 1\n"
    "PFX a 0 re [^r]\n"
    "PFX n N 1\n"
    "PFX n 0 des .\n"
    "SFX S Y 3\n"
    "SFX S 0 s [aeiouáéó]\n"
    "SFX S ón ones ón\n"
    "SFX S 0 es [^aeiouáéón]\n"
    "SFX À Y 2\n"
    "SFX À ar ación/S ar\n"
    "SFX À r ndo [aeiou]r\n"
    "SFX Ñ Y 1\n"
    "SFX Ñ o ito o\n";

constexpr char Dic[] =
    "4\n"
    "casa/S\n"
    "programar/Àan\n"
    "gato/ÑS\n"
    "sol\n";

std::vector<std::u32string> Sorted(std::vector<std::u32string> words) {
  std::sort(words.begin(), words.end());
  return words;
}

}  // namespace

TEST(HunspellForms, AppliesSuffixesTheirFollowersAndPrefixes) {
  std::vector<std::u32string> forms;
  std::string error;
  ASSERT_TRUE(ExpandHunspell(Aff, Dic, forms, error)) << error;
  EXPECT_EQ(Sorted(forms), Sorted({
                               U"casa", U"casas",
                               U"programar", U"programación", U"programaciones",
                               U"programando", U"reprogramar", U"reprogramación",
                               U"reprogramaciones", U"reprogramando", U"desprogramar",
                               U"gato", U"gatito", U"gatos",
                               U"sol",
                           }));
  EXPECT_EQ(forms.front(), U"casa");  // each headword comes before its forms
}

TEST(HunspellForms, RefusesWhatItCannotRead) {
  std::vector<std::u32string> forms;
  std::string error;
  EXPECT_FALSE(ExpandHunspell("SET ISO8859-1\n", "1\nabc\n", forms, error));
  EXPECT_NE(error.find("not UTF-8"), std::string::npos) << error;
  EXPECT_FALSE(ExpandHunspell("SET UTF-8\nFLAG num\n", "1\nabc/1,2\n", forms, error));
  EXPECT_NE(error.find("single characters nor pairs"), std::string::npos) << error;
  EXPECT_FALSE(ExpandHunspell("SET UTF-8\n", "1\nab\xE5\n", forms, error));
}

// In the way of the Swedish dictionary: a stem that needs an affix, joining forms that stand only
// inside compounds (on a suffix and on a whole entry), a forbidden word.
TEST(HunspellForms, LeavesOutCompoundPartsBareStemsAndForbiddenWords) {
  constexpr char SwedishAff[] =
      "SET UTF-8\n"
      "NEEDAFFIX ¤\n"
      "ONLYINCOMPOUND Z\n"
      "FORBIDDENWORD %\n"
      "SFX A Y 2\n"
      "SFX A 0 en .\n"
      "SFX A 0 s/Z .\n"
      "SFX t N 1\n"
      "SFX t a u/Z a\n";
  constexpr char SwedishDic[] =
      "5\n"
      "väg/A\n"
      "gata/t\n"
      "antigen/¤A\n"
      "flick/Z\n"
      "vägen/%\n";
  std::vector<std::u32string> forms;
  std::string error;
  ASSERT_TRUE(ExpandHunspell(SwedishAff, SwedishDic, forms, error)) << error;
  EXPECT_EQ(Sorted(forms), Sorted({U"väg", U"gata", U"antigenen"}));
  // A suffix that needs a further one: only the form with both is a word.
  const char Plural[] =
      "SET UTF-8\nNEEDAFFIX ¤\nSFX B Y 1\nSFX B 0 ar/C¤ .\nSFX C Y 1\nSFX C 0 na r\n";
  ASSERT_TRUE(ExpandHunspell(Plural, "1\nbil/B\n", forms, error)) << error;
  EXPECT_EQ(Sorted(forms), Sorted({U"bil", U"bilarna"}));
}

// A headword the dictionary accepts but never suggests (its vulgar words) stays out on request,
// with its forms; other headwords keep theirs.
TEST(HunspellForms, LeavesOutTheHeadwordsNeverSuggestedWhenAsked) {
  constexpr char Aff[] = "SET UTF-8\nNOSUGGEST !\nSFX A Y 1\nSFX A 0 en .\n";
  constexpr char Dic[] = "2\nfot/A\nskit/A!\n";
  std::vector<std::u32string> forms;
  std::string error;
  ASSERT_TRUE(ExpandHunspell(Aff, Dic, forms, error, Headwords::Suggested)) << error;
  EXPECT_EQ(Sorted(forms), Sorted({U"fot", U"foten"}));
  forms.clear();
  ASSERT_TRUE(ExpandHunspell(Aff, Dic, forms, error)) << error;
  EXPECT_EQ(Sorted(forms), Sorted({U"fot", U"foten", U"skit", U"skiten"}));
}

// In the way of the Dutch dictionary: FLAG long, each flag two letters; a class whose name shares
// a letter with another's is a class of its own, and the flags that mark a stem needing an
// affix, a part only for compounds and a forbidden word are pairs too.
TEST(HunspellForms, ReadsFlagsOfTwoCharacters) {
  constexpr char DutchAff[] =
      "SET UTF-8\n"
      "FLAG long\n"
      "ONLYINCOMPOUND Cx\n"
      "FORBIDDENWORD Fw\n"
      "SFX Za Y 1\n"
      "SFX Za 0 en/Zb .\n"
      "SFX Zb Y 1\n"
      "SFX Zb 0 de .\n"
      "SFX Ze Y 1\n"
      "SFX Ze 0 s .\n"
      "SFX Cy Y 1\n"
      "SFX Cy 0 s/Cx .\n";
  constexpr char DutchDic[] =
      "4\n"
      "klik/Za\n"
      "knop/ZeCy\n"
      "groep/Cx\n"
      "knops/Fw\n";
  std::vector<std::u32string> forms;
  std::string error;
  ASSERT_TRUE(ExpandHunspell(DutchAff, DutchDic, forms, error)) << error;
  EXPECT_EQ(Sorted(forms), Sorted({U"klik", U"kliken", U"klikende", U"knop"}));
}
