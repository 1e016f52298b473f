#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "screens/ListRow.h"
#include "screens/Note.h"

// What every row of the shop shares: it is drawn as a list row, shows its icon, and its
// buy button plays the click and calls Buy. A row kind pays with the currency its price is
// in and says the same things on a purchase.
class ShopTrackUI : public eng::Component {
 public:
  eng::Ref<eng::UIImage> imaIcon;
  eng::Ref<eng::UIButton> buBuy;

  virtual void Buy() = 0;

 protected:
  // Puts a T on a drawn row, holding the row's icon and action button.
  template <class T>
  static T& Attach(ListRow& drawn) {
    auto* self = drawn.gameObject().AddComponent<T>();
    self->imaIcon = drawn.imaIcon;
    self->buBuy = drawn.buAction;
    return *self;
  }

  void Start() override;
  // Takes the price out of the purse; a purse short of it is left alone and the note
  // `shortOf` opens. True when paid.
  static bool Pay(int& purse, int price, Note::NOTE shortOf);
  // After a paid purchase: the firework, and every currency board redrawn.
  static void Delivered();
};
