/*
 * Assembles the shared pop-up frame back to front: backdrop, panel, title, optional close button
 * and content area. The returned pointers let the caller fill the content and connect the button,
 * which stays null without withClose.
 */
#include "ui/PopupFrame.h"

#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "ui/PopupEaseIn.h"
#include "ui/UiLayout.h"

PopupFrame::Parts PopupFrame::Build(eng::GameObject& root, const std::string& title,
                                    eng::Vec2 panelSize, bool withClose) {
  Parts parts;
  parts.backdrop = UiLayout::Backdrop(&root);

  eng::UIImage* panel = UiLayout::Panel("Panel", &root, UiLayout::At({0.5f, 0.5f}, {}, panelSize));
  parts.panel = &panel->gameObject();
  panel->outlineColor = UiLayout::kPanelRim;
  panel->outlineWidth = 6;
  auto* ease = parts.panel->AddComponent<PopupEaseIn>();
  ease->backdrop = parts.backdrop;
  // The backdrop's colour as built is the end value of the fade, so it is read here, before any
  // easing changes it.
  ease->backdropColour = parts.backdrop->color;

  // The anchors stretch across the panel, so the negative width is a margin: 120 on each side, or
  // 960 on a 1200 wide panel.
  parts.txtTitle = UiLayout::Text("txtTitle", parts.panel,
                                  {.anchorMin = {0, 1},
                                   .anchorMax = {1, 1},
                                   .position = {0, -kTitleHeight / 2},
                                   .size = {-2 * kTitleHeight, kTitleHeight * 0.8f}},
                                  title, 72, UiLayout::kTitle);

  if (withClose) {
    // Straddles the panel's top-right corner, as the round icon art expects.
    constexpr float side = 112;
    // With the pivot on its own top-right corner, the button sticks out 33.6 units and keeps 78.4
    // inside.
    parts.buBack = UiLayout::IconButton("buBack", parts.panel,
                                        {.anchorMin = {1, 1},
                                         .anchorMax = {1, 1},
                                         .position = {side * 0.3f, side * 0.3f},
                                         .size = {side, side},
                                         .pivot = {1, 1}},
                                        {"ui/close.svg"});
  }

  constexpr float inset = 40;
  // Leaves 120 free above and 40 on the other sides. A 1200 by 760 panel gives 1120 by 600, moved
  // down by 40.
  parts.content = &UiLayout::Panel("Content", parts.panel,
                                   {.anchorMin = {0, 0},
                                    .anchorMax = {1, 1},
                                    .position = {0, (inset - kTitleHeight) / 2},
                                    .size = {-2 * inset, -(kTitleHeight + inset)}},
                                   UiLayout::kPanelInner)
                       ->gameObject();
  return parts;
}
