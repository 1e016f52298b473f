/*
 * Opens the video gift pop-up in a bare engine and checks, for each of three rows, that the
 * padlock and the button's label do not overlap on screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "screens/VideoRewared.h"
#include "ui/TheUIManager.h"

namespace {

using POP_UP = TheUIManager::POP_UP;

// A free gift that is not ready yet is covered and locked, with its button's label still
// readable beside the padlock.
TEST(FreeGifts, APadlockLeavesTheWatchLabelReadable) {
  eng::Screen::SetSize(1920, 1080);
  auto engine = std::make_unique<eng::Engine>();
  // The builder is registered before Show asks for the pop-up.
  TheUIManager::SetPopupBuilder(POP_UP::video_rewarded, &VideoRewared::Build);
  TheUIManager* ui = engine->CreateObject("TheUIManager")->AddComponent<TheUIManager>();
  ui->Show(POP_UP::video_rewarded);
  engine->Step();
  for (int row = 1; row <= 3; ++row) {
    const std::string path =
        "TheUIManager/Popups/video_rewarded/Panel/Content/Row" + std::to_string(row) + "/";
    SCOPED_TRACE(path);
    eng::GameObject* lock = engine->Find(path + "imaBlack/imaLock");
    eng::GameObject* label = engine->Find(path + "buWatchAds/txtLabel");
    ASSERT_TRUE(lock && label);
    const eng::Rect a = lock->GetComponent<eng::RectTransform>()->screenRect();
    const eng::Rect b = label->GetComponent<eng::RectTransform>()->screenRect();
    // Two rectangles are apart when one ends before the other begins on either axis. Touching
    // counts as apart: a lock ending at 150 clears a label starting at 150.
    EXPECT_TRUE(a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y);
  }
}

}  // namespace
