#pragma once
#include <cstring>
#include <memory>
#include <vector>

#include "core/TheEnumManager.h"
#include "engine/StdCompat.h"
#include "engine/Vec2.h"

class Enemy;
class Tower;
class Rocket;

// The static event bus: the one channel by which battle objects, screens and managers
// notify each other without holding references to each other.
//
// A listener is a target object and one of its member functions; two listeners with the
// same pair are equal. A target with a life token (a component or a game object) is held
// weakly: once it is destroyed its listener is skipped, and dropped at the next change of
// the list. Subscribe on activation, unsubscribe on deactivation:
//
//   TheEventManager::OnEnemyDetroyed.Subscribe(this, &Tower::HandleOnEnemyDetroyed);
//   TheEventManager::OnEnemyDetroyed.Unsubscribe(this, &Tower::HandleOnEnemyDetroyed);
//   TheEventManager::PostMyGameEvent_OnEnemyDetroyed(_ene);
//
// Handlers return void and take exactly the event's arguments:
//   MyGameEvent ()   EnemyEvent (Enemy*)   TowerEvent (Tower*)   RocketEvent (Rocket*)
//   PowerUp (TheEnumManager::POWER_UP _powerup, eng::Vec2 _pos, float _range)
//   OnHeartChanged, OnMoneyChanged (int)
//
// A post calls the listeners synchronously in subscription order, delivering to the list
// as it was when the post began: subscribing or unsubscribing from inside a handler only
// changes later posts. An exception from a handler reaches the poster and skips the rest.
class TheEventManager {
 public:
  TheEventManager() = delete;

  template <class... Args>
  class Listener {
   public:
    template <class C, class Target>
    Listener(Target* target, void (C::*handler)(Args...))
        : target_(static_cast<C*>(target)), type_(&kType<C>), call_(&Call<C>), same_(&Same<C>) {
      static_assert(sizeof(handler) == sizeof(handler_));
      std::memcpy(handler_, &handler, sizeof(handler));
      if constexpr (requires { target->lifeToken(); }) {
        life_ = target->lifeToken();
        tracked_ = true;
      }
    }

    void operator()(Args... args) const { call_(*this, args...); }
    // False once a target with a life token has been destroyed.
    bool alive() const { return !tracked_ || !life_.expired(); }
    bool operator==(const Listener& o) const {
      return target_ == o.target_ && type_ == o.type_ && same_(*this, o);
    }

   private:
    // Storage for a member-function pointer of any class (all have the same size here).
    using AnyHandler = void (Listener::*)();

    template <class C>
    static constexpr char kType = 0;  // its address tells the target classes apart

    template <class C>
    static void (C::*Handler(const Listener& l))(Args...) {
      void (C::*h)(Args...);
      std::memcpy(&h, l.handler_, sizeof(h));
      return h;
    }
    template <class C>
    static void Call(const Listener& l, Args... args) {
      (static_cast<C*>(l.target_)->*Handler<C>(l))(args...);
    }
    template <class C>
    static bool Same(const Listener& a, const Listener& b) {
      return Handler<C>(a) == Handler<C>(b);
    }

    void* target_;
    std::weak_ptr<const void> life_;
    bool tracked_ = false;
    const void* type_;
    void (*call_)(const Listener&, Args...);
    bool (*same_)(const Listener&, const Listener&);
    alignas(AnyHandler) unsigned char handler_[sizeof(AnyHandler)];
  };

  using MyGameEvent = Listener<>;
  using EnemyEvent = Listener<Enemy*>;
  using TowerEvent = Listener<Tower*>;
  using RocketEvent = Listener<Rocket*>;
  using PowerUp = Listener<TheEnumManager::POWER_UP, eng::Vec2, float>;

  // One event's list of listeners. Changes replace the whole list by an updated copy with
  // a compare-and-swap, so a post in progress never sees a half-changed list.
  template <class... Args>
  class Event {
   public:
    using ListenerType = Listener<Args...>;

    constexpr Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class C, class Target>
    void Subscribe(Target* target, void (C::*handler)(Args...)) {
      Subscribe(ListenerType(target, handler));
    }
    void Subscribe(const ListenerType& l) {
      Update([&](List& list) {
        list.push_back(l);
        return true;
      });
    }
    // Removes the most recently added equal listener; nothing when there is none.
    template <class C, class Target>
    void Unsubscribe(Target* target, void (C::*handler)(Args...)) {
      Unsubscribe(ListenerType(target, handler));
    }
    void Unsubscribe(const ListenerType& l) {
      Update([&](List& list) {
        for (auto it = list.rbegin(); it != list.rend(); ++it)
          if (*it == l) {
            list.erase(std::next(it).base());
            return true;
          }
        return false;
      });
    }

    // Game code posts through the named operations below.
    void Post(Args... args) const {
      std::shared_ptr<const List> list = list_.load();  // keeps this snapshot alive
      if (!list) return;
      for (const ListenerType& l : *list)
        if (l.alive()) l(args...);
    }

    int ListenerCount() const {
      std::shared_ptr<const List> list = list_.load();
      return list ? int(list->size()) : 0;
    }

   private:
    using List = std::vector<ListenerType>;

    template <class Change>
    void Update(Change change) {
      std::shared_ptr<const List> old = list_.load();
      std::shared_ptr<const List> next;
      do {
        auto copy = old ? std::make_shared<List>(*old) : std::make_shared<List>();
        size_t dead = std::erase_if(*copy, [](const ListenerType& l) { return !l.alive(); });
        if (!change(*copy) && dead == 0) return;
        next = std::move(copy);
      } while (!list_.compare_exchange_weak(old, next));
    }

    eng::AtomicSharedPtr<const List> list_;  // null until the first subscription
  };

  // The events, in declaration order.
  static Event<> OnSavingDataBegin;
  static Event<> OnSavingDataDone;
  static Event<> OnVictory;
  static Event<> OnGameover;
  static Event<> OnLevelStart;
  static Event<> OnLevelComplete;
  static Event<> OnShowPopup;
  static Event<> OnHidePopup;
  static Event<> OnStartScene;
  static Event<> OnUpdateUI;
  static Event<> OnUpdatePlayerGem;
  static Event<> OnAddNewItemToCollectingItemList;
  static Event<> OnRemoveItemToCollectingItemList;
  static Event<> OnUiCameraOff;
  static Event<> OnStartNewWave;
  static Event<> OnLoginSuccess;
  static Event<> OnLoginFail;
  static Event<> OnLogOut;
  static Event<Enemy*> OnEnemyBorned;
  static Event<Enemy*> OnEnemyDetroyed;
  static Event<Tower*> OnBuildTower;
  static Event<Tower*> OnDetroyTower;
  static Event<Rocket*> OnRocketExploision;
  static Event<TheEnumManager::POWER_UP, eng::Vec2, float> OnPowerUpActived;
  // The battle wallet: a heart lost, and the hearts and gold it now holds (the gold as set,
  // before flooring), for the HUD.
  static Event<> OnHeartLost;
  static Event<int> OnHeartChanged;
  static Event<int> OnMoneyChanged;

  static void PostMyGameEvent_OnSavingDataBegin();
  static void PostMyGameEvent_OnSavingDataDone();
  static void PostMyGameEvent_OnVictory();
  static void PostMyGameEvent_OnGameover();
  static void PostMyGameEvent_OnLevelStart();
  static void PostMyGameEvent_OnLevelComplete();
  static void PostMyGameEvent_OnShowPopup();
  static void PostMyGameEvent_OnHidePopup();
  static void PostMyGameEvent_OnStartScene();
  static void PostMyGameEvent_OnUpdateUI();
  static void PostMyGameEvent_OnUpdatePlayerGem();
  static void PostMyGameEvent_OnAddNewItemToCollectingItemList();
  static void PostMyGameEvent_OnRemoveItemToCollectingItemList();
  static void PostMyGameEvent_OnUiCameraOff();
  static void PostMyGameEvent_OnStartNewWave();
  static void PostEvent_OnLoginSuccess();
  static void PostEvent_OnLoginFail();
  static void PostEvent_OnLogOut();
  static void PostMyGameEvent_OnEnemyBorned(Enemy* _ene);
  static void PostMyGameEvent_OnEnemyDetroyed(Enemy* _ene);
  static void PostMyGameEvent_OnBuildTower(Tower* _tower);
  static void PostMyGameEvent_OnDetroyTower(Tower* _tower);
  static void PostMyGameEvent_OnRocketExploision(Rocket* _rocket);
  static void PostEvent_OnPowerUpActived(TheEnumManager::POWER_UP _powerup, eng::Vec2 _pos,
                                         float _range);
  static void PostMyGameEvent_OnHeartLost();
  static void PostMyGameEvent_OnHeartChanged(int _hearts);
  static void PostMyGameEvent_OnMoneyChanged(int _money);
};
