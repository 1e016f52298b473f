#include "app/Application.h"

#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "app/Balance.h"
#include "app/ContentTypes.h"
#include "app/HeavyBattle.h"
#include "app/SceneCatalog.h"
#include "app/ScriptRunner.h"
#include "app/Simulator.h"
#include "audio/TheAudioManager.h"
#include "engine/Automation.h"
#include "engine/ContentPath.h"
#include "engine/Engine.h"
#include "engine/FrameLoop.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/render/ArtCheck.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/ContentChecker.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "ui/TheTool.h"

namespace {

constexpr int kWindowWidth = 1280, kWindowHeight = 720;
constexpr int kHeadlessWidth = 1920, kHeadlessHeight = 1080;
constexpr size_t kMaxScriptBytes = 16 * 1024 * 1024;

// SDL would otherwise fall back to an invisible driver and run a game nobody can see.
bool HasDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
#else
  return true;
#endif
}

// The script host: turns script actions into input of the running game.
class AppScriptHost : public ScriptRunner::Host {
 public:
  explicit AppScriptHost(Application& app) : app_(app) {}

  void Step() override { app_.Frame(!app_.options().headless); }
  double GameTime() const override { return eng::Time::time(); }
  double RealTime() const override { return eng::Time::unscaledTime(); }
  bool NetworkPending() const override { return eng::Http::Pending() > 0; }
  bool QuitRequested() const override { return eng::Input::quitRequested(); }
  void Pause(double wallSeconds) override {
    std::this_thread::sleep_for(std::chrono::duration<double>(wallSeconds));
  }

  static eng::Vec2 Output(eng::Vec2 ref) {
    float w = float(eng::Screen::width()), h = float(eng::Screen::height());
    return {ref.x / 1920.f * w, ref.y / 1080.f * h};
  }
  void Tap(eng::Vec2 ref) override { eng::Input::InjectTap(Output(ref)); }
  bool TapPath(const std::string& path, std::string* error) override {
    for (const auto& c : eng::EventSystem::ClickableButtons())
      if (c.path == path) {
        eng::Input::InjectTap(c.point);
        return true;
      }
    *error = "nothing a tap reaches at \"" + path + "\"";
    return false;
  }
  void Pointer(char phase, eng::Vec2 ref) override {
    const eng::Vec2 at = Output(ref);
    if (phase == 'd')
      eng::Input::InjectPointerDown(at);
    else if (phase == 'm')
      eng::Input::InjectPointerMove(at);
    else
      eng::Input::InjectPointerUp(at);
  }
  void Wheel(eng::Vec2 ref, float lines) override { eng::Input::InjectWheel(Output(ref), lines); }
  bool TapWorld(eng::Vec2 world, std::string* error) override {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) {
      *error = "no camera in this scene";
      return false;
    }
    eng::Input::InjectTap(cam->WorldToScreen(world));
    return true;
  }
  bool Click(const std::string& path, std::string* error) override {
    if (eng::EventSystem::ClickByPath(path)) return true;
    *error = "nothing clickable at \"" + path + "\"";
    return false;
  }
  void Key(const std::string& key) override {
    if (key == "back")
      eng::Input::InjectBack();
    else
      eng::Input::InjectScreenshot();
  }
  void Background(bool toBackground) override {
    if (toBackground)
      eng::Input::InjectBackground();
    else
      eng::Input::InjectForeground();
  }
  bool PlayBot(const std::string& bot, std::string* error) override {
    return Simulator::PlayRunningBattle(app_, bot, error);
  }
  bool Screenshot(const std::string& path, std::string* error) override {
    return app_.Screenshot(path, error);
  }
  nlohmann::json List() override {
    nlohmann::json out = nlohmann::json::array();
    for (auto& c : eng::EventSystem::ClickableButtons()) out.push_back(c.path);
    return out;
  }
  nlohmann::json State() override {
    nlohmann::json s = eng::Automation::State();
    s["scene"] = app_.engine().scenes().activeScene();
    s["frame"] = eng::Time::frameCount();
    s["time"] = eng::Time::time();
    s["timeScale"] = eng::Time::timeScale();
    return s;
  }
  bool OpenScenario(const std::string&, std::string* error) override {
    return HeavyBattle::Open(app_, error);
  }

 private:
  Application& app_;
};

}  // namespace

Application::Application(CommandLine options) : options_(std::move(options)) {}

Application::~Application() {
  Shutdown();
}

bool Application::Start(std::string* error) {
  if (started_) return true;
  if (!options_.headless && !HasDisplay()) {
    *error = "no display available to open a window; run with --headless";
    return false;
  }
  if (!eng::Storage::SetDataFolder(options_.dataDir)) {
    *error = "cannot use the data folder \"" + options_.dataDir + "\"";
    return false;
  }
  eng::Log::SetFile(eng::Storage::Resolve("redoubt.log"));
  if (!options_.contentDir.empty()) eng::SetContentPath(options_.contentDir, options_.contentDir);
  if (!eng::Settings::Load(eng::ContentPath() + "/settings.json", options_.settingsFile, error))
    return false;
  eng::Preferences::Load();
  ContentTypes::RegisterAll();
  if (options_.headless) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
#if defined(__linux__) && !defined(__ANDROID__)
  // SDL's X11 start opens an input method, which parses the locale's whole table of compose
  // sequences (about 15 ms of a start); the game takes no text, so it needs none of them.
  setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
  // Content the check would refuse is never played: it could only fail later, mid-game.
  // Pictures are checked to their root here; decoding them all is --check-content's part.
  // The check reads the content while the window and the audio device open (they touch
  // nothing it reads), and everything else waits for its answer.
  std::vector<std::string> contentErrors;
  std::exception_ptr checkFailed;
  auto check = [&] {
    try {
      contentErrors = eng::ContentChecker::CheckAll(eng::ContentPath(), ContentTypes::Required(),
                                                    eng::ArtCheck::Depth::root);
    } catch (...) {
      checkFailed = std::current_exception();
    }
  };
#if defined(__EMSCRIPTEN__)
  check();  // the browser build has no threads
#else
  std::jthread checker(check);
#endif

  int w = options_.width, h = options_.height;
  if (w == 0) {
    w = options_.headless ? kHeadlessWidth : kWindowWidth;
    h = options_.headless ? kHeadlessHeight : kWindowHeight;
  }
  // A window draws on the CPU unless asked otherwise: no GL context to create (on a
  // machine without a GPU, Mesa's software GL took most of the start and much of the
  // memory), and the CPU renderer meets the frame budget by itself. The browser keeps WebGL.
#if defined(__EMSCRIPTEN__)
  const auto kind = eng::Renderer::Kind::gpu;
#else
  const auto kind = options_.gpuRenderer ? eng::Renderer::Kind::gpu : eng::Renderer::Kind::software;
#endif
  renderer_ = eng::Renderer::Create(options_.headless, w, h, "Redoubt", kind);
  // Headless runs still play through the mixer (SDL's dummy driver), so every audio path
  // runs in tests; a silent one (the simulator) opens no device.
  eng::AudioSystem::SetSoundFolder(TheAudioManager::SoundFolder());
  const bool audio = renderer_ && (options_.silent || eng::AudioSystem::Open());
#if !defined(__EMSCRIPTEN__)
  checker.join();
#endif
  if (checkFailed) std::rethrow_exception(checkFailed);
  if (!contentErrors.empty()) {
    eng::AudioSystem::Close();
    renderer_.reset();
    for (const std::string& e : contentErrors) eng::Log::Error(e);
    *error = "the content has " + std::to_string(contentErrors.size()) +
             (contentErrors.size() == 1 ? " error" : " errors") +
             " (the log and --check-content list them)";
    return false;
  }
  if (!renderer_) {
    *error = options_.headless ? "cannot create the off-screen renderer"
                               : "no display available to open a window; run with --headless";
    return false;
  }
  if (!audio) eng::Log::Warning("no audio device: the game runs silent");

  uint64_t seed = options_.seed ? *options_.seed : std::random_device{}();
  eng::Random::InitState(seed);
  eng::Log::Info("seed " + std::to_string(seed));

  engine_ = std::make_unique<eng::Engine>();
  eng::Screen::SetSize(renderer_->width(), renderer_->height());
  // Only a windowed run may launch a browser or mail program.
  eng::Device::AllowLaunch(!options_.headless);
  eng::Screen::ApplySettings();
  renderSystem_ = std::make_unique<eng::RenderSystem>(*renderer_);

  engine_->AddPhaseHook(eng::Engine::Phase::Input, [this] {
    // Headless runs pump too: SDL turns Ctrl-C into a quit event.
    eng::Input::Pump(renderer_->width(), renderer_->height());
    eng::Http::Poll();
    eng::EventSystem::Process();
  });
  engine_->AddPhaseHook(eng::Engine::Phase::Draw, [this] {
    if (draw_) renderSystem_->Draw(*engine_);
  });

  // The developer tool takes the screenshot-key pictures through the app's renderer.
  TheTool::Capture = [this](const std::string& path) {
    std::string error;
    if (Screenshot(path, &error)) return true;
    eng::Log::Warning(error);
    return false;
  };
  SceneCatalog::RegisterAll(*engine_);
  engine_->scenes().LoadScene(SceneCatalog::kFirstScene);
  started_ = true;
  return true;
}

void Application::Frame(bool draw) {
  draw_ = draw;
  engine_->Step();
  draw_ = false;
}

bool Application::Screenshot(const std::string& path, std::string* error) {
  // Draw the current state first: headless runs skip drawing between screenshots.
  renderSystem_->Draw(*engine_);
  if (!renderer_->Screenshot(path)) {
    *error = "cannot write the screenshot \"" + path + "\"";
    return false;
  }
  return true;
}

int Application::Run() {
  if (options_.help) {
    std::cout << CommandLine::Usage();
    return 0;
  }
  if (options_.checkContent) return CheckContent();
  if (options_.sim) return Simulator::Main(options_, std::cout, std::cerr);
  if (options_.balance) return Balance::Main(options_, std::cout, std::cerr);
  std::string error;
  if (!Start(&error)) {
    std::cerr << "redoubt: " << error << "\n";
    return 1;
  }
  int status =
      options_.scriptFile.empty() ? (options_.headless ? RunHeadless() : RunWindow()) : RunScript();
  Shutdown();
  return status;
}

int Application::RunWindow() {
  eng::FrameLoop::Run([this](bool draw) { Frame(draw); });
  return 0;
}

int Application::RunHeadless() {
  // Nothing to show and nothing to drive it: run until asked to quit.
  while (!eng::Input::quitRequested()) Frame(false);
  return 0;
}

int Application::RunScript() {
  // A script named on the command line is relative to where the command runs, not to the
  // data folder the game's own files live in.
  std::error_code ec;
  const std::string path = std::filesystem::absolute(options_.scriptFile, ec).string();
  std::string why;
  auto text = eng::Storage::ReadFile(ec ? options_.scriptFile : path, kMaxScriptBytes, &why);
  if (!text) {
    std::cerr << "redoubt: cannot read the script \"" << options_.scriptFile << "\": " << why
              << "\n";
    return 2;
  }
  std::string error;
  auto actions = ScriptRunner::Parse(*text, &error);
  if (!actions) {
    std::cerr << "redoubt: " << options_.scriptFile << ": " << error << "\n";
    return 2;
  }
  AppScriptHost host(*this);
  if (!ScriptRunner::Run(*actions, host, std::cout, &error)) {
    std::cerr << "redoubt: " << options_.scriptFile << ": " << error << "\n";
    return eng::Input::quitRequested() ? 1 : 2;  // a stopped run is not a bad script
  }
  return 0;
}

int Application::CheckContent() {
  if (!options_.contentDir.empty()) eng::SetContentPath(options_.contentDir, options_.contentDir);
  ContentTypes::RegisterAll();
  std::vector<std::string> errors =
      eng::ContentChecker::CheckAll(eng::ContentPath(), ContentTypes::Required());
  for (const std::string& e : errors) std::cerr << e << "\n";
  if (!errors.empty()) {
    std::cerr << errors.size() << (errors.size() == 1 ? " content error\n" : " content errors\n");
    return 1;
  }
  std::cout << "content: no errors\n";
  return 0;
}

void Application::Shutdown() {
  if (!started_) return;
  started_ = false;
  engine_.reset();  // every object's destruction hooks (the data manager saves here)
  renderSystem_.reset();
  renderer_.reset();
  if (endsTheProcess_)
    eng::AudioSystem::CloseAtExit();
  else
    eng::AudioSystem::Close();
  eng::Http::Shutdown();
  eng::Preferences::Save();
}
