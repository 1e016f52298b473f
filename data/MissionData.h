#pragma once
#include <string>
#include <string_view>

#include "core/TheEnumManager.h"
#include "engine/Fields.h"

// A mission with a target and a reward. The kinds below override what the mission shows
// and how its progress is measured.
class MissionData {
 public:
  virtual ~MissionData() = default;

  TheEnumManager::KIND_OF_MISSION eKindOfMission{};
  std::string strName;
  std::string strContent;
  eng::SpritePath sprIcon;
  std::string strID;  // stored in the profile once the reward is claimed
  int iTargetValue = 1;
  int iGiftGem = 0;
  int iGiftGold = 0;
  int iGiftEnergy = 0;

  // The records of a file are told apart by this field; a repeated value is an error.
  static constexpr std::string_view kKeyField = "strID";
  auto Key() const { return strID; }
  template <class V>
  void Fields(V& v) {
    v("eKindOfMission", eKindOfMission);
    v("strName", strName);
    v("strContent", strContent);
    v("sprIcon", sprIcon);
    v("strID", strID, {.required = true});
    v("iTargetValue", iTargetValue, {.min = 1});
    v("iGiftGem", iGiftGem, {.min = 0});
    v("iGiftGold", iGiftGold, {.min = 0});
    v("iGiftEnergy", iGiftEnergy, {.min = 0});
  }

  int iTARGET_VALUE() const { return iTargetValue; }
  int iGIFT_GEM() const { return iGiftGem; }
  int iGIFT_GOLD() const { return iGiftGold; }
  int iGIFT_ENERGY() const { return iGiftEnergy; }

  virtual std::string GetContent() const { return strContent; }
  virtual float GetCurrentValue() const { return 0; }
  // Pays the reward once; a second call changes nothing.
  virtual void Claim() const;

  float fFACTOR() const { return GetCurrentValue() / float(iTargetValue); }
  bool isComplete() const { return fFACTOR() >= 1; }
  bool isReceived() const;
  void isReceived(bool value) const;
};
