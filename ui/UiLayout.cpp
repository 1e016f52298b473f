/*
 * Builds UI objects in code from a Place, which is plain data until Apply copies it onto a
 * RectTransform. Object creates and places the bare node, and Panel, Image, Text and Backdrop each
 * add one graphic to it. Button and IconButton build on those and add the click component last.
 * Nothing is kept between calls, so the caller works through the returned pointer.
 */
#include "ui/UiLayout.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

UiLayout::Place UiLayout::At(eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size) {
  return {.anchorMin = anchor, .anchorMax = anchor, .position = position, .size = size};
}

// With the anchors on opposite corners, size is added to the parent's size instead of standing
// alone. An inset of 10 gives -20 on each axis, which the centred pivot splits into 10 per side.
UiLayout::Place UiLayout::Fill(float inset) {
  return {
      .anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {}, .size = {-2 * inset, -2 * inset}};
}

// Overwrites all five fields, so a Place that leaves out the pivot puts it back to the centre.
void UiLayout::Apply(eng::RectTransform& rt, const Place& place) {
  rt.anchorMin = place.anchorMin;
  rt.anchorMax = place.anchorMax;
  rt.pivot = place.pivot;
  rt.anchoredPosition = place.position;
  rt.sizeDelta = place.size;
}

eng::GameObject* UiLayout::Object(const std::string& name, eng::GameObject* parent,
                                  const Place& place) {
  eng::GameObject* g = eng::Engine::Get().CreateObject(name, parent);
  Apply(*g->AddComponent<eng::RectTransform>(), place);
  return g;
}

eng::UIImage* UiLayout::Panel(const std::string& name, eng::GameObject* parent, const Place& place,
                              eng::Color fill) {
  auto* image = Object(name, parent, place)->AddComponent<eng::UIImage>();
  image->color = fill;
  image->cornerRadius = kCornerRadius;
  image->outlineWidth = kOutlineWidth;
  image->outlineColor = kOutline;
  return image;
}

eng::UIImage* UiLayout::Image(const std::string& name, eng::GameObject* parent, const Place& place,
                              eng::SpritePath sprite) {
  auto* image = Object(name, parent, place)->AddComponent<eng::UIImage>();
  image->sprite = std::move(sprite);
  // Pictures let clicks through, so an icon laid over a button does not take the button's taps.
  image->raycastTarget = false;
  return image;
}

eng::UIText* UiLayout::Text(const std::string& name, eng::GameObject* parent, const Place& place,
                            const std::string& text, float fontSize, eng::Color colour, bool bold) {
  auto* label = Object(name, parent, place)->AddComponent<eng::UIText>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = colour;
  label->bold = bold;
  label->bestFit = true;
  // Best fit may shrink a long label, but not below half the requested size.
  label->minFontSize = fontSize / 2;
  return label;
}

eng::UIButton* UiLayout::Button(const std::string& name, eng::GameObject* parent,
                                const Place& place, const std::string& label, eng::SpritePath icon,
                                eng::Color fill) {
  eng::UIImage* body = Panel(name, parent, place, fill);
  // Small buttons get a tighter corner: a height of 60 gives 20, while 100 keeps the full 28.
  body->cornerRadius = std::min(kCornerRadius, std::min(place.size.x, place.size.y) / 3);
  eng::GameObject& g = body->gameObject();
  // A vertically stretched Place can have a zero or negative size.y, which is no real height, so
  // padding, icon and font are then sized as for 100.
  const float height = place.size.y > 0 ? place.size.y : 100;
  const float pad = height * 0.15f;
  float textLeft = pad;
  if (!icon.empty()) {
    const float side = height - 2 * pad;
    Image("imaIcon", &g,
          {.anchorMin = {0, 0.5f},
           .anchorMax = {0, 0.5f},
           .position = {pad, 0},
           .size = {side, side},
           .pivot = {0, 0.5f}},
          std::move(icon));
    // At height 100 the pad is 15 and the icon 70, so the text starts at 100.
    textLeft += side + pad;
  }
  // The label stretches with the button, and shifting its centre by half the difference of the
  // side margins makes them unequal. With margins of 100 and 15, the width shrinks by 115 and the
  // centre moves right by 42.5.
  Text("txtLabel", &g,
       {.anchorMin = {0, 0},
        .anchorMax = {1, 1},
        .position = {(textLeft - pad) / 2, 0},
        .size = {-(textLeft + pad), -2 * pad}},
       label, height * 0.45f);
  return g.AddComponent<eng::UIButton>();
}

eng::UIButton* UiLayout::IconButton(const std::string& name, eng::GameObject* parent,
                                    const Place& place, eng::SpritePath sprite) {
  eng::UIImage* image = Image(name, parent, place, std::move(sprite));
  // Image turned this off, but here the picture itself is the click area.
  image->raycastTarget = true;
  return image->gameObject().AddComponent<eng::UIButton>();
}

// Covers only the parent's rectangle, so the parent must span the screen to block everything
// beneath.
eng::UIImage* UiLayout::Backdrop(eng::GameObject* parent, eng::Color colour) {
  auto* image = Object("imaBackdrop", parent, Fill())->AddComponent<eng::UIImage>();
  image->color = colour;
  image->raycastTarget = true;
  return image;
}
