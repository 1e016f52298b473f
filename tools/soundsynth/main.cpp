// redoubt-soundsynth OUTDIR: synthesises every sound and music clip of the game into OUTDIR.
#include <algorithm>
#include <exception>
#include <iostream>
#include <thread>

#include "tools/soundsynth/ClipCatalog.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: redoubt-soundsynth OUTDIR\n";
    return 2;
  }
  try {
    synth::ClipCatalog::writeAll(argv[1], std::max(1u, std::thread::hardware_concurrency()));
  } catch (const std::exception& e) {
    std::cerr << "redoubt-soundsynth: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
