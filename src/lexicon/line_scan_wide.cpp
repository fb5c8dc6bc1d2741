// The fast walk with AVX2 chunk masks, for processors that have them (built with -mavx2).
#include "lexicon/line_scan.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include "lexicon/line_walk.h"

namespace {

class WideMasker {
 public:
  explicit WideMasker(uint8_t first)
      : crs_(_mm256_set1_epi8(static_cast<char>(WalkCarriageReturn))),
        firsts_(_mm256_set1_epi8(static_cast<char>(first))) {}
  uint64_t Crs(const uint8_t* p) const { return Matches(p, crs_); }
  uint64_t Firsts(const uint8_t* p) const { return Matches(p, firsts_); }

 private:
  static uint64_t Half(const uint8_t* p, __m256i pattern) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, pattern)));
  }
  static uint64_t Matches(const uint8_t* p, __m256i pattern) {
    return Half(p, pattern) | (Half(p + 32, pattern) << 32);
  }
  __m256i crs_, firsts_;
};

}  // namespace

bool WideWalkBuilt() { return true; }

bool WideListHoldsLine(const StoredList& list, uint32_t alphabetEnd, std::string_view word) {
  return WalkList<WideMasker>(list, alphabetEnd, word);
}
#else
bool WideWalkBuilt() { return false; }

bool WideListHoldsLine(const StoredList& list, uint32_t alphabetEnd, std::string_view word) {
  return PlainListHoldsLine(list, alphabetEnd, word);
}
#endif
