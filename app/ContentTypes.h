#pragma once

// Registers every component and data-asset type of every library with the loader, so
// content files can name them. Called once at start-up and by the content check.
class ContentTypes {
 public:
  static void RegisterAll();
};
