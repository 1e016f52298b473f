#include "app/Simulator.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/bots/Bot.h"
#include "battle/flow/BattleState.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/level/TheLevel.h"
#include "battle/shared/TheGameplayObjManager.h"
#include "battle/shared/ThePlayer.h"
#include "battle/towers/Tower.h"
#include "core/TheEventManager.h"
#include "data/EnemyData.h"
#include "data/MyMath.h"
#include "data/TheDataManager.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIButton.h"
#include "services/AdCard.h"
#include "ui/Popup.h"
#include "ui/TheUIManager.h"

namespace {

namespace fs = std::filesystem;
using GAME_STATUS = MainCode_Gameplay::GameStatus::GAME_STATUS;
using SPEED = MainCode_Gameplay::GameStatus::SPEED;
using POP_UP = TheUIManager::POP_UP;
using SCENE = TheUIManager::MySceneManager::SCENE;
using STAR = TheEnumManager::STAR;

constexpr const char* kUi = "Canvas/SafeArea/";
constexpr const char* kFaster = "HUD/buFaster";
constexpr const char* kAdClose = "AdCard/Screen/Panel/buClose";
constexpr int kSetupFrameLimit = 60 * 60;  // the menu, the loading fade and the first frame
constexpr int kInputFrames = 2;  // a tap goes down in the next frame and up in the one after
// Frames at most, whatever the game clock does (a battle standing still under a pop-up).
constexpr double kFramesPerGameSecond = 60;

// The run's own data folder, gone with the run.
struct TempFolder {
  fs::path path;
  ~TempFolder() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

// The run's data folder goes with the run, so what is saved there need not outlast a power
// cut: every file call goes to the file system in place but the flush to the disk, which
// on a busy machine takes longer than the rest of the writing.
class UnflushedFiles : public eng::FileSystem {
 public:
  UnflushedFiles() : inner_(eng::FileSystem::Current()) { eng::FileSystem::Install(this); }
  ~UnflushedFiles() override { eng::FileSystem::Install(&inner_); }
  UnflushedFiles(const UnflushedFiles&) = delete;
  UnflushedFiles& operator=(const UnflushedFiles&) = delete;

  int Open(const std::string& path, int flags, mode_t mode) override {
    return inner_.Open(path, flags, mode);
  }
  ssize_t Read(int fd, void* buffer, size_t size) override { return inner_.Read(fd, buffer, size); }
  ssize_t Write(int fd, const void* bytes, size_t size) override {
    return inner_.Write(fd, bytes, size);
  }
  int Fsync(int) override { return 0; }
  int Close(int fd) override { return inner_.Close(fd); }
  int Fstat(int fd, struct stat* st) override { return inner_.Fstat(fd, st); }
  int Stat(const std::string& path, struct stat* st) override { return inner_.Stat(path, st); }
  int Rename(const std::string& from, const std::string& to) override {
    return inner_.Rename(from, to);
  }
  int Unlink(const std::string& path) override { return inner_.Unlink(path); }

 private:
  eng::FileSystem& inner_;
};

bool MakeTempFolder(TempFolder& folder) {
  std::string pattern = (fs::temp_directory_path() / "redoubt-sim-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return false;
  folder.path = pattern;
  return true;
}

// What the events tell about the battle.
struct Tally {
  int towersBuilt = 0;
  std::map<std::string, int> towerKinds;
  int powerUpsUsed = 0;
  Tally() {
    TheEventManager::OnBuildTower.Subscribe(this, &Tally::HandleOnBuildTower);
    TheEventManager::OnPowerUpActived.Subscribe(this, &Tally::HandleOnPowerUpActived);
  }
  ~Tally() {
    TheEventManager::OnBuildTower.Unsubscribe(this, &Tally::HandleOnBuildTower);
    TheEventManager::OnPowerUpActived.Unsubscribe(this, &Tally::HandleOnPowerUpActived);
  }
  Tally(const Tally&) = delete;
  Tally& operator=(const Tally&) = delete;
  void HandleOnBuildTower(Tower* tower) {
    ++towersBuilt;
    if (tower) ++towerKinds[std::string(eng::EnumName(tower->eTOWER()))];
  }
  void HandleOnPowerUpActived(TheEnumManager::POWER_UP, eng::Vec2, float) { ++powerUpsUsed; }
};

// The bot's inputs, the same ones a script gives: screen taps and button clicks.
class SimHands : public Bot::Hands {
 public:
  explicit SimHands(eng::Engine& engine) : engine_(engine) {}

  void TapWorld(eng::Vec2 world) override {
    const eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    eng::Input::InjectTap(cam->WorldToScreen(world));
    busy_ = kInputFrames;
  }
  bool Click(const std::string& uiPath) override { return ClickPath(kUi + uiPath); }
  bool Shown(const std::string& uiPath) const override {
    const eng::GameObject* g = engine_.Find(kUi + uiPath);
    return g && g->activeInHierarchy();
  }

  bool ClickPath(const std::string& path) {
    busy_ = kInputFrames;
    return eng::EventSystem::ClickByPath(path);
  }
  bool ready() const { return busy_ == 0; }
  void FramePassed() {
    if (busy_ > 0) --busy_;
  }

 private:
  eng::Engine& engine_;
  int busy_ = 0;
};

STAR ModeStar(const std::string& mode) {
  return mode == "hard" ? STAR::yellow : mode == "normal" ? STAR::blue : STAR::white;
}

template <class F>
bool StepUntil(Application& app, F done, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    app.Frame(false);
  }
  return done();
}

// The close button of a shown pop-up a player would dismiss, or "".
std::string CloseButtonOf(const TheUIManager& ui, POP_UP popup) {
  const Popup* p = ui.GetPopup(popup);
  return p && p->buBack ? p->buBack->gameObject().Path() : std::string();
}

// One frame's worth of play: what a player did not ask for (an advertisement, the tutorial)
// is closed as a player closes it, the battle goes to double speed, then the bot gives its
// input.
void BotTurn(SimHands& hands, Bot& bot, MainCode_Gameplay& game) {
  TheUIManager* ui = TheUIManager::GetInstance();
  if (const AdCard* ad = AdCard::Current(); ad && ad->isShowing()) {
    // The card takes every tap until its close button is offered.
    if (hands.ready() && ad->canClose()) hands.ClickPath(kAdClose);
  } else if (ui && ui->IsShowing(POP_UP::loading)) {
    // The loading fade still covers the screen: no button can be reached yet.
  } else if (hands.ready() && ui && ui->IsShowing()) {
    for (const auto& p : ui->LIST_SHOWING_POPUP) {
      if (!p || p->ePopup == POP_UP::victory || p->ePopup == POP_UP::gameover) continue;
      if (const std::string close = CloseButtonOf(*ui, p->ePopup); !close.empty()) {
        hands.ClickPath(close);
        break;
      }
    }
  } else if (hands.ready() && game.thisGameStatus.eGAME_STATUS() == GAME_STATUS::playing) {
    if (game.thisGameStatus.eSPEED() == SPEED::normal) {
      // The HUD's double-speed toggle; the controller's speed until the HUD has one.
      if (!hands.Shown(kFaster) || !hands.Click(kFaster)) game.thisGameStatus.eSPEED(SPEED::faster);
    } else {
      bot.Think(hands);
    }
  }
}

}  // namespace

bool Simulator::PlayRunningBattle(Application& app, const std::string& botName,
                                  std::string* error) {
  std::unique_ptr<Bot> bot = Bot::Create(botName);
  if (!bot) {
    *error = "unknown bot \"" + botName + "\"";
    return false;
  }
  MainCode_Gameplay* game = MainCode_Gameplay::GetInstance();
  if (!game) {
    *error = "no battle is running";
    return false;
  }
  SimHands hands(eng::Engine::Get());
  const eng::Ref<MainCode_Gameplay> alive(game);
  const double gameStart = eng::Time::time();
  constexpr double kMaxGameSeconds = 30 * 60;
  while (alive) {
    const GAME_STATUS s = game->thisGameStatus.eGAME_STATUS();
    if (s == GAME_STATUS::victory || s == GAME_STATUS::gameover) return true;
    if (eng::Time::time() - gameStart >= kMaxGameSeconds) {
      *error = "the battle did not end within 30 minutes of game time";
      return false;
    }
    if (eng::Input::quitRequested()) {
      *error = "stopped: the game was asked to quit";
      return false;
    }
    BotTurn(hands, *bot, *game);
    app.Frame(false);
    hands.FramePassed();
  }
  *error = "the battle scene closed before the battle ended";
  return false;
}

nlohmann::json Simulator::Result::Json() const {
  return {{"outcome", outcome},
          {"level", level},
          {"mode", mode},
          {"bot", bot},
          {"seed", seed},
          {"stars", stars},
          {"hearts", hearts},
          {"startHearts", startHearts},
          {"wave", wave},
          {"waves", waves},
          {"killed", killed},
          {"leaked", leaked},
          {"towersBuilt", towersBuilt},
          {"towerKinds", towerKinds},
          {"goldSpent", goldSpent},
          {"goldLeft", goldLeft},
          {"powerUpsUsed", powerUpsUsed},
          {"frames", frames},
          {"gameSeconds", gameSeconds},
          {"busyShare", busyShare},
          {"wallSeconds", wallSeconds}};
}

std::string Simulator::Result::Summary() const {
  std::ostringstream s;
  s << "level " << level << " " << mode << ", bot " << bot << ", seed " << seed << ": " << outcome;
  if (outcome == "victory") s << " with " << stars << (stars == 1 ? " star" : " stars");
  s << "\n  hearts " << hearts << " of " << startHearts << ", wave " << wave << " of " << waves
    << "\n  enemies killed " << killed << ", leaked " << leaked << "\n  towers built "
    << towersBuilt << ", gold spent " << goldSpent << ", gold left " << goldLeft
    << ", power-ups used " << powerUpsUsed << "\n  " << frames << " frames, " << gameSeconds
    << " s of game time in " << wallSeconds << " s\n";
  return s.str();
}

bool Simulator::OpenBattle(Application& app, int levelNumber, const std::string& mode,
                           std::string* error) {
  eng::Engine& engine = app.engine();
  // The level screen's hand-over: level, mode and template, then Play.
  if (!StepUntil(
          app, [] { return TheDataManager::GetInstance() && TheUIManager::GetInstance(); },
          kSetupFrameLimit)) {
    *error = "the start scene did not come up";
    return false;
  }
  app.Frame(false);
  TheDataManager* data = TheDataManager::GetInstance();
  if (!MyMath::GetLevelPrefab(levelNumber)) {
    *error = "there is no level " + std::to_string(levelNumber);
    return false;
  }
  data->PLAYER_DATA.iCurrentLevel = levelNumber - 1;
  data->PLAYER_DATA.eStarMode = ModeStar(mode);
  data->OBJ_CURRENT_LEVEL_PREFAB.path = "Levels/Level_" + std::to_string(levelNumber);
  TheUIManager::GetInstance()->SCENE_MANAGER.OpenScene(SCENE::Gameplay);

  auto battleReady = [&] {
    const MainCode_Gameplay* game = MainCode_Gameplay::GetInstance();
    const TheLevel* level = TheLevel::GetInstance();
    return engine.scenes().activeScene() == "Gameplay" && game &&
           game->thisGameStatus.eGAME_STATUS() != GAME_STATUS::loading && level &&
           level->thisPlayer;
  };
  if (!StepUntil(app, battleReady, kSetupFrameLimit)) {
    *error = "the battle scene did not start";
    return false;
  }
  return true;
}

std::optional<Simulator::Result> Simulator::Run(const Options& options, std::string* error) {
  const auto wallStart = std::chrono::steady_clock::now();
  std::unique_ptr<Bot> bot = Bot::Create(options.bot);
  if (!bot) {
    *error = "unknown bot \"" + options.bot + "\"";
    return std::nullopt;
  }
  TempFolder folder;
  UnflushedFiles files;
  if (!MakeTempFolder(folder)) {
    *error = "cannot make a temporary data folder";
    return std::nullopt;
  }
  // No request leaves the machine: the time service stays unasked.
  const fs::path settings = folder.path / "settings.json";
  std::ofstream(settings) << R"({"network_time": {"url": ""}})";

  CommandLine command;
  command.headless = true;
  command.silent = true;
  command.dataDir = (folder.path / "data").string();
  command.settingsFile = settings.string();
  command.contentDir = options.contentDir;
  command.seed = options.seed;
  command.width = options.width;
  command.height = options.height;
  fs::create_directories(command.dataDir);

  Result r;
  r.level = options.level;
  r.mode = options.mode;
  r.bot = options.bot;
  r.seed = options.seed;
  {
    eng::Input::Reset();
    Application app(command);
    if (!app.Start(error) || !OpenBattle(app, options.level, options.mode, error))
      return std::nullopt;
    eng::Engine& engine = app.engine();
    TheDataManager* data = TheDataManager::GetInstance();

    MainCode_Gameplay* game = MainCode_Gameplay::GetInstance();
    TheLevel* level = TheLevel::GetInstance();
    ThePlayer& wallet = *level->thisPlayer;
    const BattleState* state = game->gameObject().GetComponent<BattleState>();
    const auto& stats = data->PLAYER_DATA.thisGameStatistic;
    const int killedBefore = stats.iENEMIES_DEFEATED(), missedBefore = stats.COUNT_MISSED_ENEMY();
    r.startHearts = wallet.iHEART();
    r.waves = level->thisLevelConfig.iNUMBER_OF_WAVE();
    Tally tally;
    SimHands hands(engine);
    const double gameStart = eng::Time::time();
    const auto frameLimit = int64_t(options.maxGameSeconds * kFramesPerGameSecond * 2);
    int lastMoney = wallet.iMONEY(), lastKilled = killedBefore;

    auto over = [&] {
      const GAME_STATUS s = game->thisGameStatus.eGAME_STATUS();
      return s == GAME_STATUS::victory || s == GAME_STATUS::gameover;
    };
    r.outcome = "timeout";
    // Pictures for a person to look at: halfway through the waves and the result.
    std::string shot, battleShot;
    if (!options.screenshot.empty()) {
      shot = fs::absolute(options.screenshot).string();
      fs::path p(shot);
      battleShot =
          (p.parent_path() / (p.stem().string() + "-battle" + p.extension().string())).string();
    }
    int64_t battleShotFrame = -1;
    double busySeconds = 0;
    const TheGameplayObjManager* live = TheGameplayObjManager::GetInstance();
    while (true) {
      if (over()) {
        r.outcome =
            game->thisGameStatus.eGAME_STATUS() == GAME_STATUS::victory ? "victory" : "gameover";
        break;
      }
      if (eng::Time::time() - gameStart >= options.maxGameSeconds || r.frames >= frameLimit) break;

      BotTurn(hands, *bot, *game);
      const double before = eng::Time::time();
      app.Frame(false);
      hands.FramePassed();
      ++r.frames;
      if (live && live->thisEnemyManager.iTOTAL_ALIVE_ENEMY() > 0)
        busySeconds += eng::Time::time() - before;
      if (!battleShot.empty()) {
        // Ten frame-seconds (twenty of game time) after the middle wave was called: the map
        // is busy by then.
        if (battleShotFrame < 0 && state && 2 * state->iWavesStarted() >= r.waves)
          battleShotFrame = r.frames + 600;
        if (r.frames == battleShotFrame) {
          if (!app.Screenshot(battleShot, error)) return std::nullopt;
          battleShot.clear();
        }
      }
      // Gold the kills did not bring in and that is gone was spent.
      const int killed = stats.iENEMIES_DEFEATED();
      const int expected = lastMoney + (killed - lastKilled) * EnemyData::iCOIN();
      if (wallet.iMONEY() < expected) r.goldSpent += expected - wallet.iMONEY();
      lastMoney = wallet.iMONEY();
      lastKilled = killed;
    }

    r.hearts = wallet.iHEART();
    if (r.outcome == "victory") r.stars = MyMath::GetStar(r.startHearts, r.hearts);
    r.wave = state ? state->iWavesStarted() : 0;
    r.killed = stats.iENEMIES_DEFEATED() - killedBefore;
    r.leaked = stats.COUNT_MISSED_ENEMY() - missedBefore;
    r.towersBuilt = tally.towersBuilt;
    r.towerKinds = tally.towerKinds;
    r.goldLeft = wallet.iMONEY();
    r.powerUpsUsed = tally.powerUpsUsed;
    r.gameSeconds = eng::Time::time() - gameStart;
    r.busyShare = r.gameSeconds > 0 ? busySeconds / r.gameSeconds : 0;
    // The pictures come after the result is taken, so they cannot change it. A battle lost before
    // its middle is shown as it ended.
    if (!battleShot.empty() && !app.Screenshot(battleShot, error)) return std::nullopt;
    if (!shot.empty()) {
      // The result pop-up opens two real seconds after the end and reveals itself in real time.
      for (int i = 0; i < 8 * 60; ++i) app.Frame(false);
      if (!app.Screenshot(shot, error)) return std::nullopt;
    }
  }
  r.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return r;
}

int Simulator::Main(const CommandLine& command, std::ostream& out, std::ostream& err) {
  Options o;
  o.level = command.simLevel;
  o.mode = command.simMode;
  o.bot = command.simBot;
  o.seed = command.seed.value_or(1);
  o.contentDir = command.contentDir;
  o.screenshot = command.simScreenshot;
  o.width = command.width;
  o.height = command.height;
  if (!Bot::Create(o.bot)) {
    std::string names;
    for (const std::string& n : Bot::Names()) names += (names.empty() ? "" : ", ") + n;
    err << "redoubt sim: unknown bot \"" << o.bot << "\" (bots: " << names << ")\n";
    return 2;
  }
  // The game's log would bury the result; it still goes to the run's log file.
  eng::Log::SetQuiet(true);
  std::string error;
  auto result = Simulator::Run(o, &error);
  eng::Log::SetQuiet(false);
  if (!result) {
    err << "redoubt sim: " << error << "\n";
    return 1;
  }
  if (command.simJson)
    out << result->Json().dump() << "\n";
  else
    out << result->Summary();
  return result->outcome == "timeout" ? 1 : 0;
}
