/*
 * Describes one store platform as plain data and exposes it to a visitor, which reaches the
 * members through Fields().
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/TheEnumManager.h"
#include "engine/Fields.h"

// Links, addresses and ad identifiers of one store platform.
class InfoGame {
 public:
  // InfoGameDataManager::Get() searches by this value to find a store's record.
  TheEnumManager::PLATFORM ePlatform{};
  std::string strBudleId;
  std::string NAME_GAME;
  std::string strLinkMoreGame;
  std::string strLinkLike;
  std::string strFacebook;
  std::string strWebsite;
  std::string strPricavyPolicyLink;
  eng::SpritePath sprLogoPNG;
  std::string strEmailReport;
  std::string strEmailUser;
  std::string strAdmob_IdPublisher;
  std::string strAdmob_Id_Banner;
  std::string strAdmob_Id_Interstitital;
  std::string strAdmob_Id_VideoReward;
  std::string strAdmob_Id_Native;
  std::vector<std::string> ListTestDevicesId;
  std::string strVanduAdsId;

  // The records of a file are told apart by this field; a repeated value is an error.
  static constexpr std::string_view kKeyField = "ePlatform";
  auto Key() const { return ePlatform; }
  // Every member is passed under its own name; one added to the class but not here would be
  // skipped by whatever the visitor does.
  template <class V>
  void Fields(V& v) {
    v("ePlatform", ePlatform, {.required = true});
    v("strBudleId", strBudleId);
    v("NAME_GAME", NAME_GAME);
    v("strLinkMoreGame", strLinkMoreGame);
    v("strLinkLike", strLinkLike);
    v("strFacebook", strFacebook);
    v("strWebsite", strWebsite);
    v("strPricavyPolicyLink", strPricavyPolicyLink);
    v("sprLogoPNG", sprLogoPNG);
    v("strEmailReport", strEmailReport);
    v("strEmailUser", strEmailUser);
    v("strAdmob_IdPublisher", strAdmob_IdPublisher);
    v("strAdmob_Id_Banner", strAdmob_Id_Banner);
    v("strAdmob_Id_Interstitital", strAdmob_Id_Interstitital);
    v("strAdmob_Id_VideoReward", strAdmob_Id_VideoReward);
    v("strAdmob_Id_Native", strAdmob_Id_Native);
    v("ListTestDevicesId", ListTestDevicesId);
    v("strVanduAdsId", strVanduAdsId);
  }
  // Compares every member, so two records for the same platform with one differing link are
  // unequal. TheGeneric's AddItem(), RemoveItem() and isContains() compare items this way, not by
  // ePlatform alone.
  bool operator==(const InfoGame&) const = default;
};
