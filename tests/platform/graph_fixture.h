// A graphics screen opened straight on the library, with driver and font files in a directory of
// the test's own.
#pragma once
#include <gtest/gtest.h>

#include "platform/graph.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "support/test_directory.h"
#include "support/test_machine.h"

// The pixels of the box (both corners included) that are not colour 0.
inline int CountLit(int x1, int y1, int x2, int y2) {
  int lit = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) lit += GetPixel(x, y) != 0;
  return lit;
}

// What InitGraph made of a detection: its result, and the driver and mode it chose.
struct Detection {
  int16_t result;
  int16_t driver;
  int16_t mode;
};

class GraphTest : public ::testing::Test {
 protected:
  // The adapter in the test's machine from here on, as --display would give it.
  void UseAdapter(Adapter adapter) {
    machine_->options.display = adapter;
    machine_->graphDrivers.adapter = adapter;
  }

  // Opens the screen by detection, every driver file of the game in the test's directory.
  Detection OpenDetected(Adapter adapter) {
    directory_.CopyGameFiles(DriverFiles);
    UseAdapter(adapter);
    int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, directory_.Dir());
    return {GraphResult(), driver, mode};
  }
  // InitGraph asked for the driver and mode on the adapter, from the test's directory; returns
  // GraphResult.
  int16_t InitOn(Adapter adapter, int16_t driver, int16_t mode) {
    UseAdapter(adapter);
    InitGraph(driver, mode, directory_.Dir());
    return GraphResult();
  }
  // Opens the adapter's own driver by detection; returns GraphResult.
  int16_t Open(Adapter adapter) { return OpenDetected(adapter).result; }

  TestDirectory directory_{"graph", TestDirectory::Current::Kept};
  TestMachine machine_;
};
