// The automation script parser, and a run of what it accepts against a game that does
// nothing but count time (an hour of it a frame, so that every accepted wait ends soon).
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/ScriptRunner.h"

namespace {
class Host : public ScriptRunner::Host {
 public:
  void Step() override {
    time_ += 3600;
    ++frames_;
  }
  double GameTime() const override { return time_; }
  double RealTime() const override { return time_; }
  void Tap(eng::Vec2) override {}
  bool TapPath(const std::string&, std::string* error) override {
    *error = "nothing to tap";
    return false;
  }
  void Pointer(char, eng::Vec2) override {}
  void Wheel(eng::Vec2, float) override {}
  bool TapWorld(eng::Vec2, std::string*) override { return true; }
  bool Click(const std::string&, std::string* error) override {
    *error = "nothing to click";
    return false;
  }
  void Key(const std::string&) override {}
  void Background(bool) override {}
  bool PlayBot(const std::string&, std::string* error) override {
    *error = "no battle";
    return false;
  }
  bool Screenshot(const std::string&, std::string* error) override {
    *error = "no pictures here";
    return false;
  }
  nlohmann::json List() override { return nlohmann::json::array(); }
  nlohmann::json State() override { return nlohmann::json::object(); }
  bool OpenScenario(const std::string&, std::string* error) override {
    *error = "no scenarios here";
    return false;
  }

 private:
  double time_ = 0;
  long long frames_ = 0;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto actions = ScriptRunner::Parse(text, &error);
  if (!actions) {
    if (error.rfind("line ", 0) != 0) std::abort();  // an error names its line
    return 0;
  }
  Host host;
  std::ostringstream out;
  ScriptRunner::Run(*actions, host, out, &error);
  return 0;
}
