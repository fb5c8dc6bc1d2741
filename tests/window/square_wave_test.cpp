// The speaker's square wave: its period, its two levels, silence, and a phase kept across buffers.
#include "platform/window/speaker_sound.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int16_t High = SquareWave::Amplitude;
constexpr int16_t Low = -SquareWave::Amplitude;

TEST(SquareWave, ThousandHertzAt48000IsHalfHighHalfLow) {
  SquareWave wave(48000);
  std::vector<int16_t> samples(96);
  wave.Fill(samples.data(), 96, 1000);
  for (int i = 0; i < 96; ++i) EXPECT_EQ(samples[i], (i % 48) < 24 ? High : Low) << "sample " << i;
}

TEST(SquareWave, SilenceAtZeroHertz) {
  SquareWave wave(44100);
  std::vector<int16_t> samples(64, 123);
  wave.Fill(samples.data(), 64, 0);
  for (int16_t s : samples) EXPECT_EQ(s, 0);
}

TEST(SquareWave, PhaseRunsOnAcrossBuffers) {
  SquareWave whole(44100);
  SquareWave pieces(44100);
  std::vector<int16_t> a(300);
  std::vector<int16_t> b(300);
  whole.Fill(a.data(), 300, 1000);
  pieces.Fill(b.data(), 7, 1000);
  pieces.Fill(b.data() + 7, 200, 1000);
  pieces.Fill(b.data() + 207, 93, 1000);
  EXPECT_EQ(a, b);
  // 44100 / 1000 is not whole: over a second the two halves still come out even within 0.5 %.
  std::vector<int16_t> second(44100);
  SquareWave(44100).Fill(second.data(), 44100, 1000);
  int highs = 0;
  for (int16_t s : second) highs += s == High;
  EXPECT_NEAR(highs, 22050, 220);
}

}  // namespace
