#include "data/ThePlayerDataXml.h"

#include <charconv>
#include <pugixml.hpp>

#include "engine/Fields.h"

namespace {

using Data = ThePlayerData;

// ---------------------------------------------------------------- writing

void Put(pugi::xml_node parent, const char* name, int value) {
  parent.append_child(name).text().set(std::to_string(value).c_str());
}
void Put(pugi::xml_node parent, const char* name, bool value) {
  parent.append_child(name).text().set(value ? "true" : "false");
}
void Put(pugi::xml_node parent, const char* name, const std::string& value) {
  auto n = parent.append_child(name);
  if (!value.empty()) n.text().set(value.c_str());  // an empty string is an empty element
}
void Put(pugi::xml_node parent, const char* name, const std::optional<std::string>& value) {
  if (value) Put(parent, name, *value);
}
template <eng::NamedEnum E>
void Put(pugi::xml_node parent, const char* name, E value) {
  parent.append_child(name).text().set(std::string(eng::EnumName(value)).c_str());
}

void Put(pugi::xml_node parent, const char* name, const TimeManager::TimeData& t) {
  auto n = parent.append_child(name);
  Put(n, "datetime", t.datetime);
  Put(n, "iYear", t.iYear);
  Put(n, "iMouth", t.iMouth);
  Put(n, "iDay", t.iDay);
}

struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override {
    out.append(static_cast<const char*>(data), size);
  }
};

// ---------------------------------------------------------------- reading

std::string_view Trimmed(const char* text) {
  std::string_view s(text);
  const auto ws = " \t\r\n";
  const size_t first = s.find_first_not_of(ws);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(ws) - first + 1);
}

class Reader {
 public:
  std::string error;

  bool Get(pugi::xml_node n, int& out) {
    const std::string_view text = Trimmed(n.text().get());
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || stop != end)
      return Fail(n, ec == std::errc::result_out_of_range ? "an integer out of range"
                                                          : "a decimal integer");
    out = value;
    return true;
  }
  bool Get(pugi::xml_node n, bool& out) {
    const std::string_view text = Trimmed(n.text().get());
    if (text != "true" && text != "false") return Fail(n, "true or false");
    out = text == "true";
    return true;
  }
  bool Get(pugi::xml_node n, std::string& out) {
    out = n.text().get();
    return true;
  }
  bool Get(pugi::xml_node n, std::optional<std::string>& out) {
    out = n.text().get();
    return true;
  }
  template <eng::NamedEnum E>
  bool Get(pugi::xml_node n, E& out) {
    return eng::EnumParse(Trimmed(n.text().get()), out) || Fail(n, "a value name");
  }

  // Calls fn(child) for each element child; stops at the first failure.
  template <class Fn>
  bool Each(pugi::xml_node parent, Fn fn) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
      if (child.type() == pugi::node_element && !fn(child)) return false;
    return true;
  }

 private:
  bool Fail(pugi::xml_node n, const char* expected) {
    std::string path;
    for (pugi::xml_node p = n; p && p.type() == pugi::node_element; p = p.parent())
      path = std::string(p.name()) + (path.empty() ? "" : "/" + path);
    error = path + ": expected " + expected + ", got \"" + n.text().get() + "\"";
    return false;
  }
};

bool Is(pugi::xml_node n, const char* name) {
  return std::string_view(n.name()) == name;
}

// Reads the fields of one record; elements named after no field are skipped.
#define FIELD(rec, field) \
  if (Is(n, #field)) return r.Get(n, rec.field)

bool ReadTime(Reader& r, pugi::xml_node node, TimeManager::TimeData& t) {
  return r.Each(node, [&](pugi::xml_node n) {
    FIELD(t, datetime);
    FIELD(t, iYear);
    FIELD(t, iMouth);
    FIELD(t, iDay);
    return true;
  });
}

// A list element holding items named itemName, each read by readItem into a new T.
template <class T, class List, class ReadItem>
bool ReadList(Reader& r, pugi::xml_node node, const char* itemName, List& list, ReadItem readItem) {
  return r.Each(node, [&](pugi::xml_node n) {
    if (!Is(n, itemName)) return true;
    T item{};
    if (!readItem(n, item)) return false;
    list.push_back(item);
    return true;
  });
}

bool ReadLevelStars(Reader& r, pugi::xml_node node, Data::LevelStarManager& m) {
  return r.Each(node, [&](pugi::xml_node n) {
    if (!Is(n, "LIST_LEVEL_STAR")) return true;
    return ReadList<Data::LevelStarManager::LevelStar>(r, n, "LevelStar", m.LIST_LEVEL_STAR,
                                                       [&](pugi::xml_node item, auto& s) {
                                                         return r.Each(item, [&](pugi::xml_node n) {
                                                           FIELD(s, iWhiteStar);
                                                           FIELD(s, iBlueStar);
                                                           FIELD(s, iYellowStar);
                                                           return true;
                                                         });
                                                       });
  });
}

bool ReadPowerups(Reader& r, pugi::xml_node node, Data::PowerupData& m) {
  return r.Each(node, [&](pugi::xml_node n) {
    if (!Is(n, "LIST_UNIT_DATA")) return true;
    return ReadList<Data::PowerupData::UnitData>(r, n, "UnitData", m.LIST_UNIT_DATA,
                                                 [&](pugi::xml_node item, auto& u) {
                                                   return r.Each(item, [&](pugi::xml_node n) {
                                                     FIELD(u, ePowerUp);
                                                     FIELD(u, iValue);
                                                     FIELD(u, iUsedValue);
                                                     return true;
                                                   });
                                                 });
  });
}

bool ReadDailyGift(Reader& r, pugi::xml_node node, Data::DailyGiftManager& m) {
  return r.Each(node, [&](pugi::xml_node n) {
    FIELD(m, iIndexRecived);
    if (Is(n, "thisRecviedTimeData")) return ReadTime(r, n, m.thisRecviedTimeData);
    return true;
  });
}

bool ReadItems(Reader& r, pugi::xml_node node, Data::TowerUpgradeItemData& m) {
  return r.Each(node, [&](pugi::xml_node n) {
    if (!Is(n, "LIST_UNIT_DATA")) return true;
    return ReadList<Data::TowerUpgradeItemData::UnitItemData>(
        r, n, "UnitItemData", m.LIST_UNIT_DATA, [&](pugi::xml_node item, auto& u) {
          return r.Each(item, [&](pugi::xml_node n) {
            FIELD(u, eTower);
            FIELD(u, eItem);
            FIELD(u, isActived);
            return true;
          });
        });
  });
}

// A list of plain values; each item goes through add, which keeps the list duplicate-free.
template <class T, class Add>
bool ReadValues(Reader& r, pugi::xml_node node, const char* listName, const char* itemName,
                Add add) {
  return r.Each(node, [&](pugi::xml_node n) {
    if (!Is(n, listName)) return true;
    return r.Each(n, [&](pugi::xml_node item) {
      if (!Is(item, itemName)) return true;
      T value{};
      if (!r.Get(item, value)) return false;
      add(value);
      return true;
    });
  });
}

bool ReadStatistics(Reader& r, pugi::xml_node node, Data::TheStatistical& s) {
  return r.Each(node, [&](pugi::xml_node n) {
    FIELD(s, _iCountKilledEnemy);
    FIELD(s, _iCountMissedEnemy);
    FIELD(s, _iCountKilledBoss);
    FIELD(s, _iCountKilledInfantry);
    FIELD(s, _iCountKilledAirforce);
    FIELD(s, _iCountKilledTank);
    FIELD(s, _iCountKilledCar);
    int value = 0;
    if (Is(n, "iENEMIES_DEFEATED")) return r.Get(n, value) && (s.iENEMIES_DEFEATED(value), true);
    if (Is(n, "iBOSS_DEFEATED")) return r.Get(n, value) && (s.iBOSS_DEFEATED(value), true);
    if (Is(n, "COUNT_MISSED_ENEMY")) return r.Get(n, value) && (s.COUNT_MISSED_ENEMY(value), true);
    return true;
  });
}

bool ReadProfile(Reader& r, pugi::xml_node root, Data& d) {
  return r.Each(root, [&](pugi::xml_node n) {
    FIELD(d, iPlayingTime);
    FIELD(d, isAutoSave);
    FIELD(d, bSoundMuted);
    FIELD(d, bMusicMuted);
    FIELD(d, isVibration);
    FIELD(d, isStatingGameGift);
    FIELD(d, strPLAYER_NAME);
    FIELD(d, strPlayerCountry);
    FIELD(d, iPlayerGem);
    FIELD(d, iPlayerGold);
    FIELD(d, iPlayerEnergy);
    FIELD(d, iPlayerScore);
    FIELD(d, isCompletedGame);
    FIELD(d, iCurrentLevel);
    FIELD(d, eStarMode);
    if (Is(n, "thisLevelStarManager")) return ReadLevelStars(r, n, d.thisLevelStarManager);
    if (Is(n, "thisPowerupData")) return ReadPowerups(r, n, d.thisPowerupData);
    if (Is(n, "thisDailyGiftManager")) return ReadDailyGift(r, n, d.thisDailyGiftManager);
    if (Is(n, "thisTowerUpgradeItemData")) return ReadItems(r, n, d.thisTowerUpgradeItemData);
    if (Is(n, "thisUpgradeDataManager"))
      return ReadValues<TheEnumManager::UPGRADE>(r, n, "LIST_UPGRADE_ACTIVED", "UPGRADE",
                                                 [&](auto v) { d.thisUpgradeDataManager.Add(v); });
    if (Is(n, "thisGameStatistic")) return ReadStatistics(r, n, d.thisGameStatistic);
    if (Is(n, "thisTheVipDataManager"))
      return ReadValues<TheEnumManager::VIP>(r, n, "LIST_ACTIVED_VIP_DATA", "VIP",
                                             [&](auto v) { d.thisTheVipDataManager.SetActive(v); });
    if (Is(n, "thisTheMissionDataManager"))
      return ReadValues<std::string>(
          r, n, "LIST_RECEIVED_MISSION", "string",
          [&](const std::string& v) { d.thisTheMissionDataManager.Add(v); });
    return true;
  });
}

#undef FIELD

// Decrypted garbage (a wrong key that passed the padding check) is almost never UTF-8.
// NUL is refused too: XML cannot hold it.
bool IsUtf8(std::string_view s) {
  static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t extra = 0;
    uint32_t cp = c;
    if (c == 0) return false;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (s.size() - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = cp << 6 | (cc & 0x3F);
    }
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    if (cp < kMin[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

std::string ThePlayerDataXml::Write(const ThePlayerData& d) {
  pugi::xml_document doc;
  auto decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  auto root = doc.append_child("ThePlayerData");
  Put(root, "iPlayingTime", d.iPlayingTime);
  Put(root, "isAutoSave", d.isAutoSave);
  Put(root, "bSoundMuted", d.bSoundMuted);
  Put(root, "bMusicMuted", d.bMusicMuted);
  Put(root, "isVibration", d.isVibration);
  Put(root, "isStatingGameGift", d.isStatingGameGift);
  Put(root, "strPLAYER_NAME", d.strPLAYER_NAME);
  Put(root, "strPlayerCountry", d.strPlayerCountry);
  Put(root, "iPlayerGem", d.iPlayerGem);
  Put(root, "iPlayerGold", d.iPlayerGold);
  Put(root, "iPlayerEnergy", d.iPlayerEnergy);
  Put(root, "iPlayerScore", d.iPlayerScore);
  Put(root, "isCompletedGame", d.isCompletedGame);
  Put(root, "iCurrentLevel", d.iCurrentLevel);
  Put(root, "eStarMode", d.eStarMode);

  auto stars = root.append_child("thisLevelStarManager").append_child("LIST_LEVEL_STAR");
  for (const auto& s : d.thisLevelStarManager.LIST_LEVEL_STAR) {
    auto n = stars.append_child("LevelStar");
    Put(n, "iWhiteStar", s.iWhiteStar);
    Put(n, "iBlueStar", s.iBlueStar);
    Put(n, "iYellowStar", s.iYellowStar);
  }
  auto powerups = root.append_child("thisPowerupData").append_child("LIST_UNIT_DATA");
  for (const auto& u : d.thisPowerupData.LIST_UNIT_DATA) {
    auto n = powerups.append_child("UnitData");
    Put(n, "ePowerUp", u.ePowerUp);
    Put(n, "iValue", u.iValue);
    Put(n, "iUsedValue", u.iUsedValue);
  }
  auto gift = root.append_child("thisDailyGiftManager");
  Put(gift, "iIndexRecived", d.thisDailyGiftManager.iIndexRecived);
  Put(gift, "thisRecviedTimeData", d.thisDailyGiftManager.thisRecviedTimeData);
  auto items = root.append_child("thisTowerUpgradeItemData").append_child("LIST_UNIT_DATA");
  for (const auto& u : d.thisTowerUpgradeItemData.LIST_UNIT_DATA) {
    auto n = items.append_child("UnitItemData");
    Put(n, "eTower", u.eTower);
    Put(n, "eItem", u.eItem);
    Put(n, "isActived", u.isActived);
  }
  auto upgrades = root.append_child("thisUpgradeDataManager").append_child("LIST_UPGRADE_ACTIVED");
  for (auto u : d.thisUpgradeDataManager.LIST_UPGRADE_ACTIVED) Put(upgrades, "UPGRADE", u);

  const auto& st = d.thisGameStatistic;
  auto stats = root.append_child("thisGameStatistic");
  Put(stats, "_iCountKilledEnemy", st._iCountKilledEnemy);
  Put(stats, "_iCountMissedEnemy", st._iCountMissedEnemy);
  Put(stats, "_iCountKilledBoss", st._iCountKilledBoss);
  Put(stats, "_iCountKilledInfantry", st._iCountKilledInfantry);
  Put(stats, "_iCountKilledAirforce", st._iCountKilledAirforce);
  Put(stats, "_iCountKilledTank", st._iCountKilledTank);
  Put(stats, "_iCountKilledCar", st._iCountKilledCar);
  Put(stats, "iENEMIES_DEFEATED", st.iENEMIES_DEFEATED());
  Put(stats, "iBOSS_DEFEATED", st.iBOSS_DEFEATED());
  Put(stats, "COUNT_MISSED_ENEMY", st.COUNT_MISSED_ENEMY());

  auto vips = root.append_child("thisTheVipDataManager").append_child("LIST_ACTIVED_VIP_DATA");
  for (auto v : d.thisTheVipDataManager.LIST_ACTIVED_VIP_DATA) Put(vips, "VIP", v);
  auto missions =
      root.append_child("thisTheMissionDataManager").append_child("LIST_RECEIVED_MISSION");
  for (const auto& m : d.thisTheMissionDataManager.LIST_RECEIVED_MISSION)
    Put(missions, "string", m);

  StringWriter writer;
  doc.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
  return writer.out;
}

std::optional<ThePlayerData> ThePlayerDataXml::Read(std::string_view xml, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<ThePlayerData> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (!IsUtf8(xml)) return fail("profile text is not UTF-8");
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed =
      doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed)
    return fail(std::string("profile XML does not parse: ") + parsed.description() + " at offset " +
                std::to_string(parsed.offset));
  pugi::xml_node root;
  for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
    if (n.type() != pugi::node_element) continue;
    if (root) return fail("profile XML has more than one root element");
    root = n;
  }
  if (!root || !Is(root, "ThePlayerData")) return fail("profile XML root is not ThePlayerData");
  ThePlayerData data;
  Reader reader;
  if (!ReadProfile(reader, root, data)) return fail(reader.error);
  return data;
}
