/*
 * Checks the delivery rules of TheEventManager's events and that each static post function reaches
 * its own event. Probes write their calls to a shared log, and the tests compare that log with the
 * expected sequence. Most rules run on an event owned by the fixture; tests that use the static
 * events remove their listeners before the local targets go out of scope. Together they show that
 * a post works from the listener list as it was when the post began.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/TheEventManager.h"
#include "engine/Engine.h"

namespace {

using Bus = TheEventManager;
using POWER_UP = TheEnumManager::POWER_UP;

// Shared by all probes, so its order is the order of calls across targets. SetUp empties it, which
// the tests that post without the fixture's helper rely on.
std::vector<std::string> g_log;

// Logs every call, tagged with its name.
struct Probe {
  explicit Probe(std::string n) : name(std::move(n)) {}
  virtual ~Probe() = default;
  void A() { g_log.push_back(name + ".A"); }
  void B() { g_log.push_back(name + ".B"); }
  void Hook() {
    // Logged before the hook runs, so the call is on record even when the hook throws.
    g_log.push_back(name + ".Hook");
    if (onHook) onHook();
  }
  // std::to_string prints floats with six decimals, so 1.5f is expected as "1.500000". The
  // power-up is logged as its number.
  void Power(POWER_UP p, eng::Vec2 pos, float range) {
    g_log.push_back(name + ".Power " + std::to_string(int(p)) + " " + std::to_string(pos.x) + " " +
                    std::to_string(pos.y) + " " + std::to_string(range));
  }
  std::string name;
  std::function<void()> onHook;
};

using Log = std::vector<std::string>;

// Delivery rules are checked on a private event so no test leaves listeners behind.
class EventBus : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  // Clears first, so the returned copy covers this one post and nothing from earlier ones.
  Log Post() {
    g_log.clear();
    event.Post();
    return g_log;
  }
  // GoogleTest builds a new fixture for each test, so this event starts out without listeners.
  TheEventManager::Event<> event;
};

TEST_F(EventBus, DeliversInSubscriptionOrderWithTheArguments) {
  Probe a("a"), b("b");
  // b subscribes before a, so the expected order cannot come from the names or the order of
  // declaration.
  Bus::OnPowerUpActived.Subscribe(&b, &Probe::Power);
  Bus::OnPowerUpActived.Subscribe(&a, &Probe::Power);
  Bus::PostEvent_OnPowerUpActived(POWER_UP::hell_fire, {1.5f, -2}, 3.25f);
  // This event is static and outlives the probes, so both must be removed before the test returns,
  // or a later post would call through dangling pointers.
  Bus::OnPowerUpActived.Unsubscribe(&b, &Probe::Power);
  Bus::OnPowerUpActived.Unsubscribe(&a, &Probe::Power);
  EXPECT_EQ(g_log, (Log{"b.Power 2 1.500000 -2.000000 3.250000",
                        "a.Power 2 1.500000 -2.000000 3.250000"}));
}

TEST_F(EventBus, PostingWithNoListenerDoesNothing) {
  // The event is shared by the whole process, so this also fails if something else left a listener
  // on it.
  ASSERT_EQ(Bus::OnVictory.ListenerCount(), 0);
  EXPECT_NO_THROW(Bus::PostMyGameEvent_OnVictory());
  Probe a("a");
  event.Subscribe(&a, &Probe::A);
  event.Unsubscribe(&a, &Probe::A);
  EXPECT_EQ(event.ListenerCount(), 0);  // emptied again, not just never used
  EXPECT_TRUE(Post().empty());
}

// A component that never unsubscribes is skipped once it is destroyed, and its listener is
// dropped at the next change of the list.
TEST_F(EventBus, DestroyedComponentListenerIsSkippedAndDropped) {
  struct Heard : eng::Component {
    void Hear() { g_log.push_back(gameObject().name); }
  };
  eng::Engine engine;
  Heard* gone = engine.CreateObject("gone")->AddComponent<Heard>();
  Heard* kept = engine.CreateObject("kept")->AddComponent<Heard>();
  event.Subscribe(gone, &Heard::Hear);
  event.Subscribe(kept, &Heard::Hear);
  engine.Destroy(&gone->gameObject());
  EXPECT_EQ(Post(), (Log{"gone", "kept"}));  // usable until the end of the frame
  engine.Step();
  EXPECT_EQ(Post(), (Log{"kept"}));
  // Posting skipped the destroyed component but did not shorten the list, so the count still
  // includes it.
  EXPECT_EQ(event.ListenerCount(), 2);
  Probe a("a");
  event.Subscribe(&a, &Probe::A);
  // Still 2: the subscription dropped the dead listener and added a's, 2 - 1 + 1.
  EXPECT_EQ(event.ListenerCount(), 2);
  EXPECT_EQ(Post(), (Log{"kept", "a.A"}));
  // The event belongs to the fixture and outlives both the local engine and the probe, so their
  // listeners are taken off here.
  event.Unsubscribe(kept, &Heard::Hear);
  event.Unsubscribe(&a, &Probe::A);
}

TEST_F(EventBus, DoubleSubscriptionIsCalledTwice) {
  Probe a("a");
  event.Subscribe(&a, &Probe::A);
  event.Subscribe(&a, &Probe::A);
  EXPECT_EQ(Post(), (Log{"a.A", "a.A"}));
}

TEST_F(EventBus, UnsubscribeRemovesOnlyTheMostRecentEqualListener) {
  Probe a("a"), b("b");
  event.Subscribe(&a, &Probe::A);
  event.Subscribe(&b, &Probe::A);
  event.Subscribe(&a, &Probe::A);
  // The list is a, b, a. Taking off the last a leaves a, b; taking off the first would leave b, a
  // and fail the check below.
  event.Unsubscribe(&a, &Probe::A);
  EXPECT_EQ(Post(), (Log{"a.A", "b.A"}));
}

TEST_F(EventBus, ListenersAreEqualOnlyWithTheSameTargetAndHandler) {
  struct Case {
    const char* what;
    Probe* target;
    void (Probe::*handler)();
    // Expected log of a post after the unsubscribe; empty means that the listener was removed.
    Log afterUnsubscribe;
  };
  Probe a("a"), other("other");
  const Case cases[] = {
      {"same pair", &a, &Probe::A, {}},
      {"other handler", &a, &Probe::B, {"a.A"}},
      {"other target", &other, &Probe::A, {"a.A"}},
  };
  for (const Case& c : cases) {
    // A new event for each case keeps a listener that survived one case out of the next.
    TheEventManager::Event<> fresh;
    fresh.Subscribe(&a, &Probe::A);
    fresh.Unsubscribe(c.target, c.handler);
    g_log.clear();
    fresh.Post();
    EXPECT_EQ(g_log, c.afterUnsubscribe) << c.what;
  }
}

TEST_F(EventBus, TargetIsTheHandlersClassEvenThroughADerivedPointer) {
  // The Probe part of Both sits at a different address than the object itself.
  struct Other {
    virtual ~Other() = default;
    int pad = 0;
  };
  struct Both : Other, Probe {
    Both() : Probe("both") {}
  };
  Both both;
  // The pointer has to be converted to Probe* when subscribing. If the address of the whole object
  // were kept instead, the handler would run on the wrong address and the Probe* passed to
  // Unsubscribe below would not match.
  event.Subscribe(&both, &Probe::A);
  EXPECT_EQ(Post(), (Log{"both.A"}));
  event.Unsubscribe(static_cast<Probe*>(&both), &Probe::A);
  EXPECT_TRUE(Post().empty());
}

TEST_F(EventBus, SelfUnsubscribeInsideItsHandlerIsCalledOnceThenNever) {
  Probe a("a"), b("b");
  // The list changes while it is being delivered. b must still get its call in this post, so the
  // removal may not shift it out of the running pass.
  a.onHook = [&] { event.Unsubscribe(&a, &Probe::Hook); };
  event.Subscribe(&a, &Probe::Hook);
  event.Subscribe(&b, &Probe::A);
  EXPECT_EQ(Post(), (Log{"a.Hook", "b.A"}));
  EXPECT_EQ(Post(), (Log{"b.A"}));
}

TEST_F(EventBus, ChangesDuringDeliveryAffectOnlyLaterPosts) {
  Probe a("a"), b("b"), c("c");
  // a subscribes c and unsubscribes b, who is still due in this post.
  bool changed = false;
  a.onHook = [&] {
    // Limits the changes to the first post, so the second shows their result and does not
    // subscribe c again.
    if (changed) return;
    changed = true;
    event.Subscribe(&c, &Probe::A);
    event.Unsubscribe(&b, &Probe::A);
  };
  event.Subscribe(&a, &Probe::Hook);
  event.Subscribe(&b, &Probe::A);
  // The first post still calls b, although it was unsubscribed before its turn, and does not reach
  // c yet. A plain target removed during a post therefore has to stay alive until that post ends.
  EXPECT_EQ(Post(), (Log{"a.Hook", "b.A"}));
  EXPECT_EQ(Post(), (Log{"a.Hook", "c.A"}));
}

TEST_F(EventBus, HandlerFailureReachesThePosterAndSkipsTheRest) {
  Probe a("a"), b("b");
  a.onHook = [] { throw std::runtime_error("handler failed"); };
  event.Subscribe(&a, &Probe::Hook);
  event.Subscribe(&b, &Probe::A);
  // Posted directly, because the helper would not get to return its log when the exception passes
  // through. SetUp has already emptied the log.
  EXPECT_THROW(event.Post(), std::runtime_error);
  EXPECT_EQ(g_log, (Log{"a.Hook"}));
}

TEST_F(EventBus, EachPostReachesItsOwnEvent) {
  struct Counter {
    int hits = 0;
    void Hit() { ++hits; }
  };
  // Pairs an event with the function that should post it. The member is a reference, so
  // subscribing through the table acts on the static event itself.
  struct Plain {
    const char* name;
    TheEventManager::Event<>& event;
    void (*post)();
  };
  const Plain plain[] = {
      {"OnSavingDataBegin", Bus::OnSavingDataBegin, &Bus::PostMyGameEvent_OnSavingDataBegin},
      {"OnSavingDataDone", Bus::OnSavingDataDone, &Bus::PostMyGameEvent_OnSavingDataDone},
      {"OnVictory", Bus::OnVictory, &Bus::PostMyGameEvent_OnVictory},
      {"OnGameover", Bus::OnGameover, &Bus::PostMyGameEvent_OnGameover},
      {"OnLevelStart", Bus::OnLevelStart, &Bus::PostMyGameEvent_OnLevelStart},
      {"OnLevelComplete", Bus::OnLevelComplete, &Bus::PostMyGameEvent_OnLevelComplete},
      {"OnShowPopup", Bus::OnShowPopup, &Bus::PostMyGameEvent_OnShowPopup},
      {"OnHidePopup", Bus::OnHidePopup, &Bus::PostMyGameEvent_OnHidePopup},
      {"OnStartScene", Bus::OnStartScene, &Bus::PostMyGameEvent_OnStartScene},
      {"OnUpdateUI", Bus::OnUpdateUI, &Bus::PostMyGameEvent_OnUpdateUI},
      {"OnUpdatePlayerGem", Bus::OnUpdatePlayerGem, &Bus::PostMyGameEvent_OnUpdatePlayerGem},
      {"OnAddNewItemToCollectingItemList", Bus::OnAddNewItemToCollectingItemList,
       &Bus::PostMyGameEvent_OnAddNewItemToCollectingItemList},
      {"OnRemoveItemToCollectingItemList", Bus::OnRemoveItemToCollectingItemList,
       &Bus::PostMyGameEvent_OnRemoveItemToCollectingItemList},
      {"OnUiCameraOff", Bus::OnUiCameraOff, &Bus::PostMyGameEvent_OnUiCameraOff},
      {"OnStartNewWave", Bus::OnStartNewWave, &Bus::PostMyGameEvent_OnStartNewWave},
      {"OnLoginSuccess", Bus::OnLoginSuccess, &Bus::PostEvent_OnLoginSuccess},
      {"OnLoginFail", Bus::OnLoginFail, &Bus::PostEvent_OnLoginFail},
      {"OnLogOut", Bus::OnLogOut, &Bus::PostEvent_OnLogOut},
  };
  // Sized once and not changed afterwards, because the events keep the addresses of its elements.
  std::vector<Counter> counters(std::size(plain));
  for (size_t i = 0; i < std::size(plain); ++i)
    plain[i].event.Subscribe(&counters[i], &Counter::Hit);
  for (size_t i = 0; i < std::size(plain); ++i) {
    plain[i].post();
    // Looks at every counter after every post. After posting index 2, counters 0 to 2 must read 1
    // and the others 0, so a post that reaches a wrong event, or more than one, shows up at once.
    for (size_t j = 0; j < std::size(plain); ++j)
      EXPECT_EQ(counters[j].hits, j <= i ? 1 : 0) << "posting " << plain[i].name;
  }
  // The checks above are EXPECT, which does not end the test on failure, so the static events
  // still get cleaned up.
  for (size_t i = 0; i < std::size(plain); ++i)
    plain[i].event.Unsubscribe(&counters[i], &Counter::Hit);

  // The events with arguments: each handler records what reached it.
  struct Seen {
    // Untyped pointers let one list serve all three handler types; only identity is compared.
    std::vector<const void*> got;
    void OnEnemy(Enemy* e) { got.push_back(e); }
    void OnTower(Tower* t) { got.push_back(t); }
    void OnRocket(Rocket* r) { got.push_back(r); }
  };
  Seen born, died, built, razed, boom;
  Bus::OnEnemyBorned.Subscribe(&born, &Seen::OnEnemy);
  Bus::OnEnemyDetroyed.Subscribe(&died, &Seen::OnEnemy);
  Bus::OnBuildTower.Subscribe(&built, &Seen::OnTower);
  Bus::OnDetroyTower.Subscribe(&razed, &Seen::OnTower);
  Bus::OnRocketExploision.Subscribe(&boom, &Seen::OnRocket);
  // Five distinct addresses are enough, because the handlers store the pointers without reading
  // through them.
  int objects[5];
  Bus::PostMyGameEvent_OnEnemyBorned(reinterpret_cast<Enemy*>(&objects[0]));
  Bus::PostMyGameEvent_OnEnemyDetroyed(reinterpret_cast<Enemy*>(&objects[1]));
  Bus::PostMyGameEvent_OnBuildTower(reinterpret_cast<Tower*>(&objects[2]));
  Bus::PostMyGameEvent_OnDetroyTower(reinterpret_cast<Tower*>(&objects[3]));
  Bus::PostMyGameEvent_OnRocketExploision(reinterpret_cast<Rocket*>(&objects[4]));
  using Got = std::vector<const void*>;
  // Exactly one known address per list. Born and destroyed events both take an Enemy*, so the
  // compiler would not notice if their posts were swapped; these comparisons do.
  EXPECT_EQ(born.got, Got{&objects[0]});
  EXPECT_EQ(died.got, Got{&objects[1]});
  EXPECT_EQ(built.got, Got{&objects[2]});
  EXPECT_EQ(razed.got, Got{&objects[3]});
  EXPECT_EQ(boom.got, Got{&objects[4]});
  Bus::OnEnemyBorned.Unsubscribe(&born, &Seen::OnEnemy);
  Bus::OnEnemyDetroyed.Unsubscribe(&died, &Seen::OnEnemy);
  Bus::OnBuildTower.Unsubscribe(&built, &Seen::OnTower);
  Bus::OnDetroyTower.Unsubscribe(&razed, &Seen::OnTower);
  Bus::OnRocketExploision.Unsubscribe(&boom, &Seen::OnRocket);
}

}  // namespace
