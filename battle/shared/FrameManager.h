#pragma once
#include "engine/Routine.h"

// Waiting a number of frames, for beams that stay on screen for a fixed count of frames.
//   co_await FrameManager::Frames(3);
class FrameManager {
 public:
  FrameManager() = delete;

  // A routine that waits one frame frameCount times; 0 or less ends at once.
  static eng::Routine Frames(int frameCount);
};
