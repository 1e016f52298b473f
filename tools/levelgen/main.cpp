// Writes the authored levels: redoubt-levelgen --seed N --out CONTENT_DIR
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

int main(int argc, char** argv) {
  uint64_t seed = 1;
  std::string out;
  int count = 5;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--seed" && i + 1 < argc)
      seed = std::strtoull(argv[++i], nullptr, 10);
    else if (a == "--out" && i + 1 < argc)
      out = argv[++i];
    else if (a == "--count" && i + 1 < argc)
      count = std::atoi(argv[++i]);
    else {
      std::fprintf(stderr, "usage: redoubt-levelgen --seed N --out CONTENT_DIR [--count N]\n");
      return 2;
    }
  }
  if (out.empty() || count < 1) {
    std::fprintf(stderr, "usage: redoubt-levelgen --seed N --out CONTENT_DIR [--count N]\n");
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
  auto levels = LevelGenerator::Generate(seed, count);
  if (!LevelGenerator::Write(levels, out)) return 1;
  std::printf("wrote %d levels to %s\n", int(levels.size()), out.c_str());
  return 0;
}
