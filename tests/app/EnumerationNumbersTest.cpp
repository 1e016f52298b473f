/*
 * Compares the number of each listed enumerator with its place in a written-out list, and the
 * engine's name table with the same list. The ROW macro uses one list twice: as text, which Split
 * cuts into names, and as values, which a lambda collects under `using enum`. MakeRow puts both
 * beside the name table in a Row, and the test walks the rows. Since text and values come from the
 * same macro arguments, they cannot drift apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "audio/TheAudioManager.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/shared/Rocket.h"
#include "battle/shared/ThePoolManager.h"
#include "battle/towers/TimeLife.h"
#include "core/TheEnumManager.h"
#include "data/TheDataManager.h"
#include "screens/Note.h"
#include "screens/RateUs.h"
#include "services/TheAdsManager.h"
#include "services/TheFirebaseManager.h"
#include "ui/Loading.h"
#include "ui/TheUIManager.h"

namespace {

// One row per enumeration: its values in the order the game's documents number them.
// Authored data and the save file store these numbers, so each enumerator must have the
// number of its place here, and the name table must list the same names in that order.
struct Row {
  // The enumeration as written in ROW, such as "M::STAR". The qualifier tells apart enumerations
  // with the same last name, such as the two called SPEED.
  std::string label;
  std::vector<std::string> expected;  // the names as listed, in number order
  // As long as expected, since both come from one list; the test relies on this when it indexes
  // expected by a position in numbers.
  std::vector<int> numbers;           // int(E::name) of each listed name
  // Its length is independent of the other two, which is how a name left out of the list shows up.
  std::vector<std::string> table;     // eng::EnumNames<E>, by number
};

// Cuts a comma-separated list into trimmed names: "white, blue, yellow" gives three. Turning macro
// arguments into text makes each line break a single space, so lists that span lines work too. An
// empty list gives no names.
std::vector<std::string> Split(std::string_view list) {
  std::vector<std::string> out;
  while (!list.empty()) {
    const size_t comma = list.find(',');
    // For the last item comma is npos, and substr then takes all that remains.
    std::string_view item = list.substr(0, comma);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    out.emplace_back(item);
    // The npos test is needed: npos + 1 wraps to 0, so substr would return the same list and the
    // loop would never end.
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
  }
  return out;
}

// Text and values arrive separately, and nothing here checks that they match; call it through ROW,
// which makes both from one list.
template <class E>
Row MakeRow(std::string label, std::string_view names, std::vector<E> values) {
  Row row{std::move(label), Split(names), {}, {}};
  // The explicit cast is needed because a scoped enumeration does not convert to int by itself.
  for (E v : values) row.numbers.push_back(int(v));
  // Copied into strings so that the table can be compared with expected as a whole vector.
  for (std::string_view n : eng::EnumNames<E>::names) row.table.emplace_back(n);
  return row;
}

// Lists each enumerator once, by its bare name. E is the enumeration's own name, not an alias:
// clang 14 takes no alias after `using enum`.
// (The alias comes first: an enumerator may share its enumeration's name, as ACTIVE does.)
#define ROW(E, ...)                 \
  MakeRow<E>(#E, #__VA_ARGS__, [] { \
    using Values = std::vector<E>;  \
    using enum E;                   \
    return Values{__VA_ARGS__};     \
  }())

// For STAR the numbers must be 0, 1, 2. If blue and yellow traded values, the row would hold 0, 2,
// 1 and fail at blue, with 2 against 1. A new enumerator needs its place in the matching row here
// as well.
TEST(Enumerations, NumbersAsDocumented) {
  using M = TheEnumManager;
  // clang-format off
  const Row rows[] = {
      ROW(M::PLATFORM, google_play, amazon, appstore_ios),
      ROW(M::KIND_OF_ENEMY, infantry, air_force),
      ROW(M::ENEMY_GROUP, soldier, car, tank, plane),
      ROW(M::STAR, white, blue, yellow),
      ROW(M::NAME_MODE, EASY, NORMAL, HARD),
      ROW(M::TOWER, anticraft, cannon, dvina, gun_machine, lazer, rocket_laucher, soldier, freeze),
      ROW(M::TARGET_OF_TOWER, only_infantry, only_airforce, all),
      ROW(M::TOWER_ACTACK_MODE, nearest_target, weakest_target, strongest_target,
          near_the_exit_mode),
      ROW(M::POWER_UP, freeze, big_bomb, hell_fire, more_heart),
      ROW(M::IAP_GEMPACKAGE, pack1, pack2, pack3, pack4, pack5),
      ROW(M::VIP, vip_1, vip_2, vip_3, vip_4, vip_5, vip_6, vip_7, vip_8, vip_9, vip_10),
      ROW(M::KIND_OF_GEM, gold, gem, energy),
      ROW(M::TOWER_UPGRADE_ITEMS, increase_selling_price, increases_hp, increases_damage,
          increases_range, increases_attack_speed, discount_to_build, discount_to_upgrade,
          discount_to_repair, speed_up_to_repair, speed_up_to_build),
      ROW(M::UPGRADE, upgrade_1, upgrade_2, upgrade_3, upgrade_4, upgrade_5, upgrade_6, upgrade_7,
          upgrade_8, upgrade_9, upgrade_10, upgrade_11, upgrade_12, upgrade_13, upgrade_14,
          upgrade_15, upgrade_16, upgrade_17, upgrade_18, upgrade_19, upgrade_20, upgrade_21,
          upgrade_22, upgrade_23, upgrade_24, upgrade_25, upgrade_26, upgrade_27),
      ROW(M::TOWER_LEVEL, level_1, level_2, level_3, level_4, level_5, level_6, level_7),
      ROW(M::ENEMIES, sodier_1, tank_1, tank_2, tank_3, tank_4, tank_5, tank_6, tank_7, car_1,
          car_2, car_3, car_4, aricraft_1, aricraft_2, aricraft_3, aricraft_4, robot_1, sprider,
          boss_tank_tiger, boss_bug, boss_scifi_ship, boss_tank_sherman),
      ROW(M::ENEMY_SATTUS_SPECIAL, normal, stronger, faster),
      ROW(M::BOSS, boss_1, boss_2, boss_3),
      ROW(M::OBJECT_COLLIDER, background, tower, tower_pos, enemy, buying_tower_ui,
          upgrade_tower_ui),
      ROW(M::KIND_OF_MISSION, general, battle),
      ROW(TheAudioManager::SoundManager::SOUND, ui_click, ui_back, uiGameover, uiVictory, uiStar1,
          uiStar2, uiStar3, sfx_explosion_big, sfx_explosion_med, sfx_explosion_small,
          sfxBossIsComing, sfxCallWave, sfxFirework, sfxFixTowerComplete, sfxPowerUpMoreHeart,
          sfxTouchTowerPos, sfxTouchTower, sfxStartBuildTower, sfxBuildTowerComplete, sfx_coin,
          sfx_lost_heart),
      ROW(TheAudioManager::SoundManager::SOUND_BG, tower_gunmachine_shot_bg, tower_lazer_shot_bg,
          tower_freeze_shot_bg, tank_energy_bg, plane_energy_bg, car_enerby_bg),
      ROW(TheUIManager::POP_UP, shop, setting, pause, gameover, victory, tutorial, video_rewarded,
          daily_gift, about_us, rate_us, note, loading, level_info, watch_ad, loading_scene, saving,
          lost_internet, hint, show_gift),
      ROW(TheUIManager::MySceneManager::SCENE, MainMenu, Complete, DailyGift, Gameplay,
          LevelSelection, Units, Upgrade, Mission),
      ROW(ThePoolManager::ID_OBJECT, road_button, tower_range_icon, eff_explosion, moving_icon_road,
          eff_shadow, eff_freeze, tool_wrench, tower_smock, vihice_broken),
      ROW(MainCode_Gameplay::GameStatus::GAME_STATUS, loading, victory, gameover, playing, pausing),
      ROW(MainCode_Gameplay::GameStatus::SPEED, normal, faster, pause),
      ROW(TheFirebaseManager::EVENTS, start_level, victory, gameover, use_power_up, buy_item,
          watch_ad, get_mission_gift, get_daily_gift, complete_game),
      ROW(TheAdsManager::REWARED_VIDEO, Null, combo_gift_1, combo_gift_2, combo_gift_3, x2_gift),
      ROW(Rocket::TARGET, enemy, tower),
      ROW(TimeLife::ACTIVE, DESTROY, ACTIVE),
      ROW(Loading::SPEED, fast, normal, slow),
      ROW(TheDataManager::MODE, release, debug),
      ROW(TheDataManager::PHONE, phone, tablet),
      ROW(Note::NOTE, not_enought_gem, not_enought_gold, not_enought_energy,
          not_enuoght_star_to_unlock_level, reset_game),
      ROW(RateUs::TYLE, EnjoyingThisGame, WouldYouMindGivingUsSomeFeedback, HowAboutARating),
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // EXPECT lets the loop go on, so one run shows every enumerator that has moved.
    for (size_t i = 0; i < row.numbers.size(); ++i)
      EXPECT_EQ(row.numbers[i], int(i)) << row.expected[i];
    // Catches what the loop above cannot: with yellow dropped from the STAR row, the numbers 0 and
    // 1 still pass, but the table has a third name.
    EXPECT_EQ(row.table, row.expected);
  }
}

#undef ROW

}  // namespace
