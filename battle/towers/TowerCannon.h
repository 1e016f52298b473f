#pragma once
#include "battle/towers/GunTower.h"

// The field gun: a single heavy hit with a muzzle flash.
class TowerCannon : public GunTower {};
