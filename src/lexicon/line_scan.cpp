// The fast walk over a word list held in blocks: the plain chunk masks and the choice of walk.
#include "lexicon/line_scan.h"

#include <cstdint>

#include "lexicon/line_walk.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

#if defined(__SSE2__)
class PlainMasker {
 public:
  explicit PlainMasker(uint8_t first)
      : crs_(_mm_set1_epi8(static_cast<char>(WalkCarriageReturn))),
        firsts_(_mm_set1_epi8(static_cast<char>(first))) {}
  uint64_t Crs(const uint8_t* p) const { return Matches(p, crs_); }
  uint64_t Firsts(const uint8_t* p) const { return Matches(p, firsts_); }

 private:
  static uint64_t Part(const uint8_t* p, __m128i pattern) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, pattern)));
  }
  static uint64_t Matches(const uint8_t* p, __m128i pattern) {
    return Part(p, pattern) | (Part(p + 16, pattern) << 16) | (Part(p + 32, pattern) << 32) |
           (Part(p + 48, pattern) << 48);
  }
  __m128i crs_, firsts_;
};
#else
class PlainMasker {
 public:
  explicit PlainMasker(uint8_t first) : first_(first) {}
  uint64_t Crs(const uint8_t* p) const { return Matches(p, WalkCarriageReturn); }
  uint64_t Firsts(const uint8_t* p) const { return Matches(p, first_); }

 private:
  static uint64_t Matches(const uint8_t* p, uint8_t byte) {
    uint64_t mask = 0;
    for (uint32_t i = 0; i < ChunkSize; ++i) mask |= uint64_t{p[i] == byte} << i;
    return mask;
  }
  uint8_t first_;
};
#endif

bool WideWalkUsable() {
#if defined(__x86_64__) || defined(__i386__)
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
  return WalkList<PlainMasker>(list, alphabetEnd, word);
}

bool ListHoldsLine(const StoredList& list, uint32_t alphabetEnd, std::string_view word) {
  if (WideWalkUsable()) return WideListHoldsLine(list, alphabetEnd, word);
  return PlainListHoldsLine(list, alphabetEnd, word);
}
