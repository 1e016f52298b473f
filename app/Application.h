#pragma once
#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace eng {
class Engine;
class Renderer;
class RenderSystem;
}  // namespace eng

// Start-up, the run loop and shut-down of the game, shared by the executable, the
// simulator and the scenario tests.
class Application {
 public:
  explicit Application(CommandLine options);
  ~Application();

  // Exit status of the whole run.
  int Run();
  // The process ends when Run returns: its shut-down leaves what the exit frees anyway
  // (the audio device, whose closing waits for SDL's mixing thread) to the exit.
  void EndsTheProcess() { endsTheProcess_ = true; }

  // Pieces the scenario tests drive directly.
  bool Start(std::string* error);  // everything up to the first scene
  void Frame(bool draw);           // one frame
  bool Screenshot(const std::string& path, std::string* error);
  eng::Engine& engine() { return *engine_; }
  eng::Renderer* renderer() { return renderer_.get(); }
  const CommandLine& options() const { return options_; }

 private:
  int RunWindow();
  int RunHeadless();
  int RunScript();
  int CheckContent();
  void Shutdown();

  CommandLine options_;
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<eng::Renderer> renderer_;
  std::unique_ptr<eng::RenderSystem> renderSystem_;
  bool started_ = false;
  bool endsTheProcess_ = false;
  bool draw_ = false;  // this frame's draw phase draws
};
