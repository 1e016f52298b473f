/*
 * Turns the safe area into anchor fractions once, on waking; a later change of screen size is not
 * followed.
 */
#include "ui/SafeAreaFitter.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

void SafeAreaFitter::Awake() {
  const eng::Rect safe = eng::Screen::safeArea();
  const float w = float(eng::Screen::width()), h = float(eng::Screen::height());
  if (auto* rt = gameObject().GetComponent<eng::RectTransform>()) {
    // With a width of 2400 and a safe area from x = 120, the left anchor is 0.05.
    rt->anchorMin = {safe.x / w, safe.y / h};
    rt->anchorMax = {(safe.x + safe.w) / w, (safe.y + safe.h) / h};
  }
  if (eng::RectTransform* head = rectBlackImageofHead.get()) {
    head->anchorMin = {0, 0};
    head->anchorMax = {0, 1};
  }
}
