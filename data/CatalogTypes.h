#pragma once

// Registers the catalog's record types and its two components with the content loader.
// Start-up and tests call it before any catalog content is read.
class CatalogTypes {
 public:
  static void Register();
};
