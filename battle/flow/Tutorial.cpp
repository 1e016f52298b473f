/*
 * Runs the how-to-play pop-up as a ring of pages. Build copies a fixed table into parallel arrays
 * of pictures, dot indicators and captions, and creates the widgets from the first entry. Start
 * connects the arrows and shows page 0; after that SetButton moves iIndex and ShowSprite puts the
 * matching entry of each array on screen.
 */
#include "battle/flow/Tutorial.h"

#include <algorithm>
#include <string>

#include "audio/TheAudioManager.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "ui/PopupFrame.h"
#include "ui/UiLayout.h"

namespace {

struct Page {
  const char* picture;
  const char* caption;
};
// Table order is page order. Build derives the indicator's file name from the position, so a
// seventh entry would also need "tutorial/dots_7.svg".
constexpr Page kPages[] = {
    {"tutorial/page_1_roads.svg",
     "Enemies march along the roads in waves. Tap the wave button on a road to call the "
     "first one; later waves come by themselves. Every enemy that gets through costs hearts."},
    {"tutorial/page_2_build.svg",
     "Tap an empty tower site and pick one of eight towers. Each costs gold; kills earn more."},
    {"tutorial/page_3_upgrade.svg",
     "Tap a tower to upgrade it through seven levels, repair the damage enemy guns do, or sell "
     "it."},
    {"tutorial/page_4_target.svg",
     "Choose how each tower picks its target: the nearest, the strongest, the weakest or the one "
     "closest to the exit."},
    {"tutorial/page_5_powerups.svg",
     "Call in power-ups when things get hot: Deep Freeze, Big Bomb, Hell Fire and Field Repair."},
    {"tutorial/page_6_stars.svg",
     "Keep your hearts to earn up to three stars. Three stars in easy open normal; three in "
     "normal open hard."},
};

}  // namespace

// The value is stored as given and only the page drawn is clamped, so callers should pass 0 to
// iPageCount() - 1.
void Tutorial::iINDEX(int value) {
  iIndex = value;
  ShowSprite(iIndex);
}

void Tutorial::ShowSprite(int _index) {
  // Must come before the clamp: with no pages the upper bound would be -1, below the lower one,
  // which std::clamp does not allow.
  if (ArrayTutorialSprite.empty()) return;
  _index = std::clamp(_index, 0, iPageCount() - 1);
  if (eng::UIImage* content = imaContent.get())
    content->sprite = ArrayTutorialSprite[size_t(_index)];
  // Dots and captions are checked against their own sizes, because the clamp covers only the
  // picture array.
  if (eng::UIImage* dot = imaDot.get(); dot && size_t(_index) < ArrayDotSprite.size())
    dot->sprite = ArrayDotSprite[size_t(_index)];
  if (eng::UIText* caption = txtCaption.get(); caption && size_t(_index) < ArrayCaption.size())
    caption->text = ArrayCaption[size_t(_index)];
}

void Tutorial::Start() {
  Popup::Start();
  for (eng::UIButton* b : {buNextTut.get(), buBackTut.get()})
    if (b) b->onClick.Add([this, b] { SetButton(b); });
  iINDEX(0);
}

void Tutorial::SetButton(eng::UIButton* _bu) {
  if (!_bu || iPageCount() == 0) return;
  const int last = iPageCount() - 1;
  if (_bu == buNextTut.get()) {
    // With six pages, next on index 5 goes to 0 and back on index 0 goes to 5.
    iIndex = iIndex < last ? iIndex + 1 : 0;
  } else if (_bu == buBackTut.get()) {
    iIndex = iIndex > 0 ? iIndex - 1 : last;
  } else {
    return;
  }
  // Goes through the setter so that the screen follows the new index.
  iINDEX(iIndex);
  TheAudioManager::SoundManager::Play(TheAudioManager::SoundManager::SOUND::ui_click);
}

Popup* Tutorial::Build(eng::GameObject& root) {
  auto [popup, frame] = PopupFrame::Create<Tutorial>(root, TheUIManager::POP_UP::tutorial,
                                                     "HOW TO PLAY", {1500, 960});
  for (size_t i = 0; i < std::size(kPages); ++i) {
    popup->ArrayTutorialSprite.push_back({kPages[i].picture});
    // File numbers start at 1, so index 0 uses "tutorial/dots_1.svg".
    popup->ArrayDotSprite.push_back({"tutorial/dots_" + std::to_string(i + 1) + ".svg"});
    popup->ArrayCaption.emplace_back(kPages[i].caption);
  }
  eng::GameObject* content = frame.content;
  // Pictures are drawn 16:9.
  popup->imaContent =
      UiLayout::Image("imaContent", content, UiLayout::At({0.5f, 1}, {0, -290}, {960, 540}),
                      popup->ArrayTutorialSprite[0]);
  popup->txtCaption =
      UiLayout::Text("txtCaption", content, UiLayout::At({0.5f, 0}, {0, 148}, {1240, 136}),
                     popup->ArrayCaption[0], 34, UiLayout::kText, false);
  popup->imaDot = UiLayout::Image("imaDot", content, UiLayout::At({0.5f, 0}, {0, 45}, {360, 60}),
                                  popup->ArrayDotSprite[0]);
  popup->buBackTut =
      UiLayout::IconButton("buBackTut", content, UiLayout::At({0, 0.5f}, {90, 60}, {120, 120}),
                           {"tutorial/arrow_back.svg"});
  popup->buNextTut =
      UiLayout::IconButton("buNextTut", content, UiLayout::At({1, 0.5f}, {-90, 60}, {120, 120}),
                           {"tutorial/arrow_next.svg"});
  return popup;
}
