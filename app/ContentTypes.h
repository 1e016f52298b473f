#pragma once

// Registers every component and data-asset type of every library with the loader, so
// content files can name them. Called once at start-up and by the content check.
#include <string>
#include <vector>

class ContentTypes {
 public:
  static void RegisterAll();
  // The content files the game cannot run without, for the content check; the levels
  // are a numbered series from 1.
  static std::vector<std::string> Required();
};
