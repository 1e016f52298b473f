/*
 * Collects a road's points and shows the signs of a coming wave on it. Start reads the points and
 * adds the road to the level's road manager, from which sub-waves draw their road. Selecting a
 * wave calls ActiveIconRoad(true) on its roads, and launching it calls ActiveIconRoad(false).
 * Buttons and arrows are borrowed from shared pools, and a missing pool just leaves that sign out.
 */
#include "battle/level/Road.h"

#include "battle/level/MovingIconRoad.h"
#include "battle/level/RoadButton.h"
#include "battle/level/TheLevel.h"
#include "battle/shared/ThePoolManager.h"
#include "engine/GameObject.h"
#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(Road)

void Road::Start() {
  thisTran = &gameObject().transform;
  iTotalPoint = int(gameObject().childCount());
  // A road with one point collects none; the content check rejects such a level.
  if (iTotalPoint >= 2)
    for (int i = 0; i < iTotalPoint; ++i) {
      eng::Vec3 p = gameObject().child(size_t(i))->transform.position();
      LIST_ROAD.push_back({p.x, p.y});
    }
  if (TheLevel* level = TheLevel::GetInstance()) level->thisRoadManager.Add(this);
}

void Road::ActiveIconRoad(bool _ac) {
  ThePoolManager* pools = ThePoolManager::GetInstance();
  ThePoolManager::ObjectPool* buttons =
      pools ? pools->Get(ThePoolManager::ID_OBJECT::road_button) : nullptr;
  if (!_ac) {
    if (buttons) buttons->HideAll();
    CancelInvoke(kShowMovingIconRoad);
    return;
  }
  if (eng::GameObject* obj = buttons ? buttons->Get(1) : nullptr) {
    eng::Vec2 p = GetPos(1);
    obj->transform.position({p.x, p.y, 0});
    obj->SetActive(true);
    // The level stores its current wave before it lights the roads, so the button is armed for the
    // new wave, not the one before.
    TheLevel* level = TheLevel::GetInstance();
    if (RoadButton* button = obj->GetComponent<RoadButton>(); button && level)
      button->CountTime(level->thisWaveManager.CURRENT_WAVE());
  }
  InvokeRepeating(kShowMovingIconRoad, 1, 4, [this] { ShowMovingIconRoad(); });
}

void Road::ShowMovingIconRoad() {
  ThePoolManager* pools = ThePoolManager::GetInstance();
  ThePoolManager::ObjectPool* arrows =
      pools ? pools->Get(ThePoolManager::ID_OBJECT::moving_icon_road) : nullptr;
  eng::GameObject* obj = arrows ? arrows->Get(1) : nullptr;
  if (!obj) return;
  // The road is set before the arrow is activated, so it appears on the first point and not where
  // its last run ended.
  if (MovingIconRoad* arrow = obj->GetComponent<MovingIconRoad>()) arrow->SetRoad(this);
  obj->SetActive(true);
}
