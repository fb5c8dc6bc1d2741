// The fast walk over a word list held in blocks: the plain byte compares and the choice of walk.
#include "lexicon/line_scan.h"

#include <cstdint>

#include "lexicon/line_walk.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

#if defined(__SSE2__)
// Looks for a word as a whole line in a list held in blocks, with the wide walk where the
// processor and the build allow it, else with the plain one. PlainLanes is the compare step handed
// to WalkList: bit i of its mask is set when p[i] and the byte endGap before it are both CRs and
// the first and last letters match at their gaps. Other letters are not compared, so a set bit
// marks only a candidate. StoredList gives the blocks one run of offsets.
class PlainLanes {
 public:
  explicit PlainLanes(const LineShape& shape)
      : shape_(shape),
        cr_(_mm_set1_epi8(static_cast<char>(WalkCarriageReturn))),
        first_(_mm_set1_epi8(static_cast<char>(shape.first))),
        last_(_mm_set1_epi8(static_cast<char>(shape.last))) {}

  // Reads behind p as well, so the bytes back to the largest gap must be readable.
  uint64_t Passing(const uint8_t* p) const {
    return Part(p) | (Part(p + 16) << 16) | (Part(p + 32) << 32) | (Part(p + 48) << 48);
  }

 private:
  static __m128i Load(const uint8_t* p) {
    // The gaps can put the address at any alignment, hence the unaligned load.
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  }
  uint64_t Part(const uint8_t* p) const {
    const __m128i ends =
        _mm_and_si128(_mm_cmpeq_epi8(Load(p), cr_), _mm_cmpeq_epi8(Load(p - shape_.endGap), cr_));
    const __m128i letters = _mm_and_si128(_mm_cmpeq_epi8(Load(p - shape_.firstGap), first_),
                                          _mm_cmpeq_epi8(Load(p - shape_.lastGap), last_));
    return static_cast<uint16_t>(_mm_movemask_epi8(_mm_and_si128(ends, letters)));
  }
  LineShape shape_;
  __m128i cr_, first_, last_;
};
#else
class PlainLanes {
 public:
  explicit PlainLanes(const LineShape& shape) : shape_(shape) {}
  uint64_t Passing(const uint8_t* p) const {
    uint64_t mask = 0;
    for (int i = 0; i < WalkSpan; ++i) {
      const bool passes =
          p[i] == WalkCarriageReturn && p[i - shape_.endGap] == WalkCarriageReturn &&
          p[i - shape_.firstGap] == shape_.first && p[i - shape_.lastGap] == shape_.last;
      // Widened before the shift, as an int could not hold the upper bits.
      mask |= uint64_t{passes} << i;
    }
    return mask;
  }

 private:
  LineShape shape_;
};
#endif

bool WideWalkUsable() {
#if defined(__x86_64__) || defined(__i386__)
  // The processor is asked once and the answer kept for later calls.
  static const bool usable = __builtin_cpu_supports("avx2");
  return usable && WideWalkBuilt();
#else
  return false;
#endif
}

}  // namespace

void StoredList::Add(const uint8_t* block, uint32_t size) {
  bytes[count] = block;
  sizes[count] = size;
  starts[count] = total;
  total += size;
  ++count;
}

// Copies across block borders: with two blocks of 49152, 4 bytes at 49150 come as 2 from each.
// Past the end of the list it stops, leaving the rest of out untouched.
void StoredList::Copy(uint32_t at, std::size_t n, uint8_t* out) const {
  for (int k = 0; k < count && n > 0; ++k) {
    if (at >= starts[k] + sizes[k]) continue;
    const uint32_t offset = at - starts[k];
    const std::size_t part = std::min<std::size_t>(n, sizes[k] - offset);
    std::memcpy(out, bytes[k] + offset, part);
    out += part;
    at += static_cast<uint32_t>(part);
    n -= part;
  }
}

bool PlainListHoldsLine(const StoredList& list, uint32_t alphabetEnd, std::string_view word) {
  return WalkList<PlainLanes>(list, alphabetEnd, word);
}

bool ListHoldsLine(const StoredList& list, uint32_t alphabetEnd, std::string_view word) {
  if (WideWalkUsable()) return WideListHoldsLine(list, alphabetEnd, word);
  return PlainListHoldsLine(list, alphabetEnd, word);
}
