#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Vec2.h"

// Runs an automation script: JSON Lines, one action a line, e.g.
//   {"wait": 1.5}  {"wait_real": 2}  {"frames": 10}  {"tap": [960, 540]}  {"tap": "Canvas/buPlay"}
//   {"tap_world": [1.5, -2]}  {"click": "Canvas/Popups/Shop/buBack"}  {"key": "back"}
//   {"background": true}  {"screenshot": "shot.png"}  {"list": true}  {"state": true}
//   {"scenario": "heavy_battle"}
// Blank lines and lines starting with '#' are skipped.
class ScriptRunner {
 public:
  // What the runner needs from the running game.
  class Host {
   public:
    virtual ~Host() = default;
    virtual void Step() = 0;  // one frame
    virtual double GameTime() const = 0;
    virtual double RealTime() const = 0;
    virtual bool NetworkPending() const { return false; }  // a request still under way
    virtual void Pause(double wallSeconds) {}              // lets outside replies arrive
    virtual bool QuitRequested() const { return false; }   // SIGTERM, Ctrl-C, window closed
    virtual void Tap(eng::Vec2 referencePoint) = 0;        // 1920x1080 reference, y down
    // Pointer down where a tap reaches the button at that object path on this screen (its
    // centre when nothing covers it); false when no spot of it can be reached.
    virtual bool TapPath(const std::string& path, std::string* error) = 0;
    // The primary pointer alone: phase 'd' down, 'm' moved, 'u' up (reference point).
    virtual void Pointer(char phase, eng::Vec2 referencePoint) = 0;
    virtual void Wheel(eng::Vec2 referencePoint, float lines) = 0;
    virtual bool TapWorld(eng::Vec2 world, std::string* error) = 0;
    virtual bool Click(const std::string& path, std::string* error) = 0;
    virtual void Key(const std::string& key) = 0;  // "back" or "screenshot"
    virtual void Background(bool toBackground) = 0;
    // A bot plays the running battle to its end.
    virtual bool PlayBot(const std::string& bot, std::string* error) = 0;
    virtual bool Screenshot(const std::string& path, std::string* error) = 0;
    virtual nlohmann::json List() = 0;
    virtual nlohmann::json State() = 0;
    // Opens a named benchmark scenario from the start scene ("heavy_battle").
    virtual bool OpenScenario(const std::string& name, std::string* error) = 0;
  };

  struct Action {
    std::string kind;
    nlohmann::json arg;
    int line = 0;
  };

  // Every line is checked before anything runs; error names the line.
  static std::optional<std::vector<Action>> Parse(const std::string& text, std::string* error);
  // Runs the actions; false (with error naming the line) stops the run.
  static bool Run(const std::vector<Action>& actions, Host& host, std::ostream& out,
                  std::string* error);
};
