// The desktop host as a program, where no display is needed to check it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

int runDesktop(const std::string& args, std::string& output) {
  // No display of any kind, and no video driver chosen by name.
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                          std::string(PLINDOR_DESKTOP_BINARY) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) output.append(buf.data(), n);
  int raw = pclose(p);
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace

TEST(DesktopCli, WithoutADisplayItSaysSoAndFails) {
  std::string out;
  EXPECT_EQ(runDesktop("", out), 1);
  EXPECT_NE(out.find("no display available"), std::string::npos) << out;
}

TEST(DesktopCli, BadOptionsAreRefusedBeforeAnyWindow) {
  for (const char* args : {"--window 12", "--window 0x800", "--res", "--frobnicate"}) {
    std::string out;
    EXPECT_EQ(runDesktop(args, out), 2) << args;
    EXPECT_NE(out.find("usage: plindor"), std::string::npos) << args;
  }
  std::string help;
  EXPECT_EQ(runDesktop("--help", help), 0);
  EXPECT_NE(help.find("--edition NAME"), std::string::npos);
}
