/*
 * Turns the command-line arguments into options and runs the application with them, or prints the
 * parse error with the usage and returns 2.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/Application.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = CommandLine::Parse(args, &error);
  if (!options) {
    std::cerr << "redoubt: " << error << "\n" << CommandLine::Usage();
    return 2;
  }
  Application app(std::move(*options));
  app.EndsTheProcess();
  return app.Run();
}
