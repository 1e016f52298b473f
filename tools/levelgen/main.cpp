// Writes the campaign: redoubt-levelgen --seed N --out CONTENT_DIR
#include <cstdio>
#include <cstdlib>
#include <string>

#include "battle/BattleTypes.h"
#include "data/CatalogTypes.h"
#include "engine/ContentPath.h"
#include "engine/Engine.h"
#include "engine/resources/EngineComponents.h"
#include "engine/resources/Resources.h"
#include "tools/levelgen/LevelGenerator.h"

// Parses the arguments, registers the engine, catalog and battle types, points the content path at
// the output directory and loads the catalog from there, then generates a campaign from the seed
// and writes it to the same directory. The catalog must therefore already exist in that directory.
// The exit code is 2 for bad arguments, 1 when the catalog cannot be loaded or the campaign cannot
// be written, and 0 otherwise.
int main(int argc, char** argv) {
  uint64_t seed = 1;
  std::string out;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      // Clearing the path sends an unknown or incomplete argument to the usage message even after
      // a good --out: "--out x --seed" ends here because --seed has no value.
      out.clear();
      break;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: redoubt-levelgen --seed N --out CONTENT_DIR\n");
    return 2;
  }
  eng::EngineComponents::Register();
  CatalogTypes::Register();
  BattleTypes::Register();
  eng::SetContentPath(out);
  eng::Engine engine;
  if (!eng::Resources::Instantiate("catalog/Catalog")) {
    std::fprintf(stderr, "cannot load the catalog from %s\n", out.c_str());
    return 1;
  }
  const auto campaign = LevelGenerator::Generate(seed);
  for (const auto& m : campaign.maps)
    std::printf("map %d (%s): layout in %.3f s after %d tries\n", m.number, m.theme.c_str(),
                m.seconds, m.searches);
  if (!LevelGenerator::Write(campaign, out)) return 1;
  std::printf("wrote %d levels on %d maps to %s\n", int(campaign.levels.size()),
              int(campaign.maps.size()), out.c_str());
  return 0;
}
