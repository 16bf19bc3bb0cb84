#include "GameLaunch.h"

#include <cstdio>

namespace host {
namespace {
std::function<void()> g_exitHandler;
}

void setExitRequestHandler(std::function<void()> handler) { g_exitHandler = std::move(handler); }

bool launchGame(const std::string& edition) {
  std::fprintf(stderr, "plindor: this build has no game yet; try --demo\n");
  return false;
}

}  // namespace host
