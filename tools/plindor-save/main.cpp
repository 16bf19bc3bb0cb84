/*
 * Passes the arguments after the program name to RunSaveTool, returning its status.
 */
#include <iostream>

#include "SaveTool.h"
#include "eng/base/Log.h"

int main(int argc, char** argv) {
  eng::setLogLevel(eng::LogLevel::Warning);
  return RunSaveTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
