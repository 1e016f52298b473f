#pragma once
#include "battle/towers/GunTower.h"

// The flak battery: a single hit on an aircraft with a muzzle flash.
class TowerAntiaircraft : public GunTower {};
