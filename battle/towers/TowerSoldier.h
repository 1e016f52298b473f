#pragma once
#include "battle/towers/GunTower.h"

// The infantry post: a single hit with a muzzle flash.
class TowerSoldier : public GunTower {};
