// The fast walk with AVX2 byte compares, for processors that have them (built with -mavx2).
#include "lexicon/line_scan.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include "lexicon/line_walk.h"

namespace {

// Answers for 64 list positions at a time whether the four bytes WalkList looks for are in place.
// Passing joins two 32-byte halves into one mask, in which a bit stays set only where all four
// compares agree, and WalkList looks closely at those positions alone. Built without AVX2, the
// lookup hands over to the plain walk, and WideWalkBuilt tells which of the two was built.
class WideLanes {
 public:
  explicit WideLanes(const LineShape& shape)
      : shape_(shape),
        cr_(_mm256_set1_epi8(static_cast<char>(WalkCarriageReturn))),
        first_(_mm256_set1_epi8(static_cast<char>(shape.first))),
        last_(_mm256_set1_epi8(static_cast<char>(shape.last))) {}

  uint64_t Passing(const uint8_t* p) const { return Half(p) | (Half(p + 32) << 32); }

 private:
  static __m256i Load(const uint8_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  }
  uint64_t Half(const uint8_t* p) const {
    const __m256i ends = _mm256_and_si256(_mm256_cmpeq_epi8(Load(p), cr_),
                                          _mm256_cmpeq_epi8(Load(p - shape_.endGap), cr_));
    const __m256i letters = _mm256_and_si256(_mm256_cmpeq_epi8(Load(p - shape_.firstGap), first_),
                                             _mm256_cmpeq_epi8(Load(p - shape_.lastGap), last_));
    // The mask comes back as a signed int: without the cast to 32 unsigned bits, a match at byte
    // 31 would extend its sign and set all the upper half's bits in Passing.
    return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(ends, letters)));
  }
  LineShape shape_;
  __m256i cr_, first_, last_;
};

}  // namespace

bool WideWalkBuilt() { return true; }

bool WideListHoldsLine(const StoredList& list, uint32_t alphabetEnd, std::string_view word) {
  return WalkList<WideLanes>(list, alphabetEnd, word);
}
#else
bool WideWalkBuilt() { return false; }

bool WideListHoldsLine(const StoredList& list, uint32_t alphabetEnd, std::string_view word) {
  return PlainListHoldsLine(list, alphabetEnd, word);
}
#endif
