/*
 * Holds the game's global events and the functions that post them. Each event is a static object
 * shared by the whole program, and its type lists the arguments that go with it. A post function
 * passes its arguments straight to Post on the matching event and keeps no state of its own. A new
 * event needs its declaration in the class, one definition here, and a post function if it is to
 * follow the same pattern.
 */
#include "core/TheEventManager.h"

// Constant-initialised (empty lists), so posting from any static initialiser is safe.
constinit TheEventManager::Event<> TheEventManager::OnSavingDataBegin;
// constinit makes the build fail if an initialiser stops being a constant expression, for example
// after a change to the constructor of Event. Without it the event could be set up at run time, in
// an order that is not fixed between source files.
constinit TheEventManager::Event<> TheEventManager::OnSavingDataDone;
constinit TheEventManager::Event<> TheEventManager::OnVictory;
constinit TheEventManager::Event<> TheEventManager::OnGameover;
constinit TheEventManager::Event<> TheEventManager::OnLevelStart;
constinit TheEventManager::Event<> TheEventManager::OnLevelComplete;
constinit TheEventManager::Event<> TheEventManager::OnShowPopup;
constinit TheEventManager::Event<> TheEventManager::OnHidePopup;
constinit TheEventManager::Event<> TheEventManager::OnStartScene;
constinit TheEventManager::Event<> TheEventManager::OnUpdateUI;
constinit TheEventManager::Event<> TheEventManager::OnUpdatePlayerGem;
constinit TheEventManager::Event<> TheEventManager::OnAddNewItemToCollectingItemList;
constinit TheEventManager::Event<> TheEventManager::OnRemoveItemToCollectingItemList;
constinit TheEventManager::Event<> TheEventManager::OnUiCameraOff;
constinit TheEventManager::Event<> TheEventManager::OnStartNewWave;
constinit TheEventManager::Event<> TheEventManager::OnLoginSuccess;
constinit TheEventManager::Event<> TheEventManager::OnLoginFail;
constinit TheEventManager::Event<> TheEventManager::OnLogOut;
constinit TheEventManager::Event<Enemy*> TheEventManager::OnEnemyBorned;
constinit TheEventManager::Event<Enemy*> TheEventManager::OnEnemyDetroyed;
constinit TheEventManager::Event<Tower*> TheEventManager::OnBuildTower;
constinit TheEventManager::Event<Tower*> TheEventManager::OnDetroyTower;
constinit TheEventManager::Event<Rocket*> TheEventManager::OnRocketExploision;
// The only event with several arguments. Their order in the template list, kind, position, then
// range, must match the Post call in PostEvent_OnPowerUpActived.
constinit TheEventManager::Event<TheEnumManager::POWER_UP, eng::Vec2, float>
    TheEventManager::OnPowerUpActived;
constinit TheEventManager::Event<> TheEventManager::OnHeartLost;
constinit TheEventManager::Event<int> TheEventManager::OnHeartChanged;
constinit TheEventManager::Event<int> TheEventManager::OnMoneyChanged;

void TheEventManager::PostMyGameEvent_OnSavingDataBegin() {
  OnSavingDataBegin.Post();
}
void TheEventManager::PostMyGameEvent_OnSavingDataDone() {
  OnSavingDataDone.Post();
}
void TheEventManager::PostMyGameEvent_OnVictory() {
  OnVictory.Post();
}
void TheEventManager::PostMyGameEvent_OnGameover() {
  OnGameover.Post();
}
void TheEventManager::PostMyGameEvent_OnLevelStart() {
  OnLevelStart.Post();
}
void TheEventManager::PostMyGameEvent_OnLevelComplete() {
  OnLevelComplete.Post();
}
void TheEventManager::PostMyGameEvent_OnShowPopup() {
  OnShowPopup.Post();
}
void TheEventManager::PostMyGameEvent_OnHidePopup() {
  OnHidePopup.Post();
}
void TheEventManager::PostMyGameEvent_OnStartScene() {
  OnStartScene.Post();
}
void TheEventManager::PostMyGameEvent_OnUpdateUI() {
  OnUpdateUI.Post();
}
void TheEventManager::PostMyGameEvent_OnUpdatePlayerGem() {
  OnUpdatePlayerGem.Post();
}
void TheEventManager::PostMyGameEvent_OnAddNewItemToCollectingItemList() {
  OnAddNewItemToCollectingItemList.Post();
}
void TheEventManager::PostMyGameEvent_OnRemoveItemToCollectingItemList() {
  OnRemoveItemToCollectingItemList.Post();
}
void TheEventManager::PostMyGameEvent_OnUiCameraOff() {
  OnUiCameraOff.Post();
}
void TheEventManager::PostMyGameEvent_OnStartNewWave() {
  OnStartNewWave.Post();
}
// The three login events and the power-up event use the prefix PostEvent_, while the other post
// functions use PostMyGameEvent_.
void TheEventManager::PostEvent_OnLoginSuccess() {
  OnLoginSuccess.Post();
}
void TheEventManager::PostEvent_OnLoginFail() {
  OnLoginFail.Post();
}
void TheEventManager::PostEvent_OnLogOut() {
  OnLogOut.Post();
}
// The pointer is passed on as given, with no null test here. The same holds for the tower and
// rocket events below.
void TheEventManager::PostMyGameEvent_OnEnemyBorned(Enemy* _ene) {
  OnEnemyBorned.Post(_ene);
}
void TheEventManager::PostMyGameEvent_OnEnemyDetroyed(Enemy* _ene) {
  OnEnemyDetroyed.Post(_ene);
}
void TheEventManager::PostMyGameEvent_OnBuildTower(Tower* _tower) {
  OnBuildTower.Post(_tower);
}
void TheEventManager::PostMyGameEvent_OnDetroyTower(Tower* _tower) {
  OnDetroyTower.Post(_tower);
}
void TheEventManager::PostMyGameEvent_OnRocketExploision(Rocket* _rocket) {
  OnRocketExploision.Post(_rocket);
}
void TheEventManager::PostEvent_OnPowerUpActived(TheEnumManager::POWER_UP _powerup, eng::Vec2 _pos,
                                                 float _range) {
  OnPowerUpActived.Post(_powerup, _pos, _range);
}
// Posts OnHeartLost and nothing else. A caller that also wants OnHeartChanged to go out has to
// post it separately.
void TheEventManager::PostMyGameEvent_OnHeartLost() {
  OnHeartLost.Post();
}
void TheEventManager::PostMyGameEvent_OnHeartChanged(int _hearts) {
  OnHeartChanged.Post(_hearts);
}
// The amount is not stored or compared with an earlier one, so posting the same value twice posts
// the event twice.
void TheEventManager::PostMyGameEvent_OnMoneyChanged(int _money) {
  OnMoneyChanged.Post(_money);
}
