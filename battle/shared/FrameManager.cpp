/*
 * Counts frames, not seconds, so the wait's length follows the frame rate.
 */
#include "battle/shared/FrameManager.h"

eng::Routine FrameManager::Frames(int frameCount) {
  for (int i = 0; i < frameCount; ++i) co_await eng::NextFrame();
}
