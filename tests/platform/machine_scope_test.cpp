// The machine a thread's services reach: the one of the innermost scope, the one before it again
// once that scope ends, and none outside any run, which is a fault the program dies of at once.
#include <gtest/gtest.h>

#include "machine_fixture.h"
#include "platform/dos.h"

namespace {

TEST(MachineScope, ServicesReachTheInnermostMachineAndTheOuterOneAfterIt) {
  TestMachine outer;
  SeedRandom(1);
  {
    Machine inner{MachineOptions{}};
    MachineScope scope(inner);
    EXPECT_EQ(RandomSeed(), 0u);  // a new machine's generator
    SeedRandom(2);
    EXPECT_EQ(inner.random.seed, 2u);
  }
  EXPECT_EQ(RandomSeed(), 1u);
  EXPECT_EQ(outer->random.seed, 1u);
}

TEST(MachineScopeDeathTest, AServiceCalledOutsideAnyRunEndsTheProgramSayingSo) {
  EXPECT_DEATH(RandomSeed(), "a machine service was called with no machine running");
}

}  // namespace
