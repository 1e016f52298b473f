#pragma once
#include <vector>

#include "engine/Ref.h"
#include "screens/ProgressScreen.h"

class DailyGiftData;

// The DailyGift scene: the calendar of daily gifts, a page of rows at a time; the gift of
// the day is taken with its row's button.
class MainCode_DailyGift : public ProgressScreen<MainCode_DailyGift> {
 public:
  static constexpr const char* kPart = "dailyGift";
  // Binds one row to one gift; the row's button always acts on the gift bound last.
  class DailyGiftTrack {
   public:
    eng::Ref<eng::GameObject> thisTran;
    eng::Ref<eng::UIText> txtDailyTitle, txtValueToAdd, txtGet;
    eng::Ref<eng::UIImage> imaIcon;
    eng::Ref<eng::UIButton> buGet;
    eng::Ref<eng::GameObject> objReady, objLock;
    const DailyGiftData* _data = nullptr;

    void Init(eng::GameObject& _row, const DailyGiftData* _gift);
    const DailyGiftData* DATA() const { return _data; }
    void DATA(const DailyGiftData* value);
    void Clicked();
    nlohmann::json State() const;
  };

  int iIndexOfPage = 0;
  int iMaxNumberOfPage = 0;
  std::vector<eng::Ref<eng::GameObject>> LIST_TRACK;
  eng::Ref<eng::UIButton> buNextPage, buPrePage, buClose;
  eng::Ref<eng::UIText> txtPage;

  // Index of the last page for a number of gifts shown rows at a time (0 with no rows).
  static int LastPage(int gifts, int rows);
  void ShowPage(int _page);

  static void Build(eng::Engine& engine);
  nlohmann::json State() const;

 protected:
  void Open() override;

 private:
  std::vector<DailyGiftTrack> tracks_;  // one per row of LIST_TRACK
};
