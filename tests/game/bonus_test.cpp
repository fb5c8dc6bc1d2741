// The bonus shrinks by the factor 1.2 per word, rounded as the extended-precision division rounds.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "game/scoring.h"

namespace {

// Each result is fed into the next call, so one wrong rounding can shift the values after it. The
// count includes the start, and 0 or 1 gives the start alone.
std::vector<int32_t> BonusSequence(int32_t start, size_t words) {
  std::vector<int32_t> bonuses{start};
  while (bonuses.size() < words) bonuses.push_back(DecayedBonus(bonuses.back()));
  return bonuses;
}

}  // namespace

TEST(DecayedBonus, GivesTheBonusOfEveryWordInEachMode) {
  // The tail repeats 2 because 2 / 1.2 is about 1.67, which rounds back to 2: the bonus settles
  // there and never reaches 0.
  const std::vector<int32_t> easy = {200, 167, 139, 116, 97, 81, 68, 57, 48, 40, 33, 27, 22,
                                     18,  15,  12,  10,  8,  7,  6,  5,  4,  3,  2,  2,  2};
  const std::vector<int32_t> word = {350, 292, 243, 202, 168, 140, 117, 97, 81, 68, 57, 48,
                                     40,  33,  27,  22,  18,  15,  12,  10, 8,  7,  6,  5,
                                     4,   3,   2,   2};
  const std::vector<int32_t> bago = {300, 250, 208, 173, 144, 120, 100, 83, 69, 57, 48, 40,
                                     33,  27,  22,  18,  15,  12,  10,  8,  7,  6,  5,  4,
                                     3,   2,   2};
  EXPECT_EQ(BonusSequence(200, easy.size()), easy);
  EXPECT_EQ(BonusSequence(350, word.size()), word);
  EXPECT_EQ(BonusSequence(300, bago.size()), bago);
}

TEST(DecayedBonus, RoundsTheHalfwayQuotientsAsTheExtendedDivisionDoes) {
  struct Case {
    int32_t bonus, decayed;
  };
  // Quotients ending in .5 do not all round the same way. The extended divisor lies slightly above
  // 1.2, so 69 / 1.2 = 57.5 comes out just below the half and gives 57, while 81 / 1.2 is rounded
  // back to exactly 67.5 and the tie goes to the even 68.
  const Case cases[] = {{3, 2},   {27, 22},   {81, 68},   {15, 12},  {69, 57},
                        {117, 97}, {243, 202}, {2, 2},    {4, 3},    {5, 4},
                        {6, 5},   {7, 6},     {200, 167}, {350, 292}};
  for (const Case& c : cases) EXPECT_EQ(DecayedBonus(c.bonus), c.decayed) << "bonus " << c.bonus;
}

TEST(DecayedBonus, AgreesWithTheDivisionByExtended1Point2) {
  if (LDBL_MANT_DIG != 64) GTEST_SKIP() << "long double is not the 64-bit-significand format here";
  // 1.2 rounded to a 64-bit significand: 999999999999999Ah / 2^63.
  const long double d = std::ldexp(static_cast<long double>(0x999999999999999AULL), -63);
  for (int32_t bonus = 1; bonus <= 300000; ++bonus) {
    const long double quotient = static_cast<long double>(bonus) / d;
    const auto expected = static_cast<int32_t>(std::nearbyint(quotient));  // ties to even
    // ASSERT stops at the first mismatch, where EXPECT could report thousands.
    ASSERT_EQ(DecayedBonus(bonus), expected) << "bonus " << bonus;
  }
}
