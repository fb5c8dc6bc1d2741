// Input quoted in messages: escapes for what a terminal would act on or cannot show, and the cut.
#include "rules/quoted_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Quoted, EscapesControlsAndBrokenUtf8AndCutsAtEightyCharacters) {
  struct Case {
    std::string text, quoted;
  };
  const std::string seventySeven(77, 'a');
  for (const Case& c : {
           Case{"Foo", "'Foo'"},
           Case{"", "''"},
           Case{"gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x8E\xB2", "'gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x8E\xB2'"},
           Case{std::string("a\0b", 3), "'a\\x00b'"},
           Case{"\t\r\n\\\x1b[2J\x7f", "'\\t\\r\\n\\\\\\x1b[2J\\x7f'"},
           Case{"\xff\xfe", "'\\xff\\xfe'"},
           Case{"\xC3", "'\\xc3'"},                          // cut off inside a character
           Case{"\xC0\xAF", "'\\xc0\\xaf'"},                 // an overlong '/'
           Case{"\xED\xA0\x80", "'\\xed\\xa0\\x80'"},         // a surrogate
           Case{"\xF4\x90\x80\x80", "'\\xf4\\x90\\x80\\x80'"},  // above U+10FFFF
           Case{"\xC2\x9B" "1m", "'\\xc2\\x9b1m'"},            // a C1 control
           Case{std::string(80, 'a'), "'" + std::string(80, 'a') + "'"},
           Case{std::string(81, 'a'), "'" + seventySeven + "...'"},
           Case{std::string(10'000'000, 'a'), "'" + seventySeven + "...'"},
           Case{std::string(76, 'a') + "\x01", "'" + std::string(76, 'a') + "\\x01'"},
           Case{std::string(77, 'a') + "\x01", "'" + seventySeven + "...'"},  // an escape is not split
           Case{std::string(79, 'a') + "\xE2\x82\xAC", "'" + std::string(79, 'a') + "\xE2\x82\xAC'"},
       }) {
    EXPECT_EQ(Quoted(c.text), c.quoted) << c.text.substr(0, 100);
  }
}

TEST(Escaped, KeepsAllOfTheTextAndEscapesWhatATerminalWouldActOn) {
  const std::string longLine(1000, 'a');
  EXPECT_EQ(Escaped(longLine), longLine);
  EXPECT_EQ(Escaped("The word list \"TAL\x1b]0;x\x07.LEX\" \xE2\x82\xAC\xff"),
            "The word list \"TAL\\x1b]0;x\\x07.LEX\" \xE2\x82\xAC\\xff");
}

}  // namespace
