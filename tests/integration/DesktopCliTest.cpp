// The desktop host as a program, where no display is needed to check it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "HostRun.h"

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

namespace {

// The desktop host started on SDL's invisible video driver with `env` set,
// in a fresh data folder: once it has launched the game (its save file is
// there), and has printed `awaited` if one is given (the sound device opens
// only after the first frame, which a slow machine may not have drawn yet),
// it is asked to close as a desktop asks (SIGTERM, SDL's quit). All it wrote
// to the terminal, and its exit status. "{dir}" in `env` stands for a
// folder of the run's own (ending in '/').
HostRun startAndClose(std::string env, const std::string& args = "", const std::string& awaited = "") {
  testing_support::TempDir dir;
  dir.write("no-sound-card.conf", "");
  for (size_t at; (at = env.find("{dir}")) != std::string::npos;) env.replace(at, 5, dir.path());
  const std::string save = dir.file("Plindor.sav");
  const std::string out = dir.file("terminal.txt");
  const std::string waitForLine =
      awaited.empty() ? std::string()
                      : "i=0; while ! grep -q \"" + awaited + "\" " + out + " && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done; ";
  // `env` first: it may take a variable away (env's -u comes before settings).
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + env + " SDL_VIDEODRIVER=dummy ALSA_CONFIG_PATH=" +
                          dir.file("no-sound-card.conf") + " " + PLINDOR_DESKTOP_BINARY +
                          " --data-dir " + dir.path() + " " + args + " >" + out + " 2>&1 & pid=$!; " +
                          "i=0; while [ ! -e " + save + " ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done; " +
                          waitForLine + "kill -TERM $pid; wait $pid; echo \"status $?\"; cat " + out;
  HostRun r = shell("sh -c '" + cmd + "'");
  const auto at = r.out.find("status ");
  if (at != std::string::npos) {
    const auto end = r.out.find('\n', at);
    r.status = std::stoi(r.out.substr(at + 7));
    r.out.erase(0, end == std::string::npos ? r.out.size() : end + 1);
  }
  return r;
}

}  // namespace

// Without --log a player sees only what they can act on: no table dumps, no
// data file path, and for a machine without a sound card one line, not the
// sound libraries' pages of errors. Each run is closed once that line is
// there, so the whole opening of the device is seen: ALSA alone, and every
// driver in turn with no sound server to reach and PipeWire's library (where
// the machine has it) without its configuration.
TEST(DesktopCli, AQuietStartWithoutASoundCardSaysOneLine) {
  for (const char* env : {"SDL_AUDIODRIVER=alsa",
                          "-u SDL_AUDIODRIVER -u PIPEWIRE_DEBUG XDG_RUNTIME_DIR={dir} PULSE_SERVER=unix:{dir}none "
                          "PIPEWIRE_REMOTE={dir}none PIPEWIRE_CONFIG_DIR={dir}none"}) {
    const HostRun r = startAndClose(env, "", "sound is off");
    EXPECT_EQ(r.status, 0) << env << "\n" << r.out;
    const auto lines = lineList(r.out);
    ASSERT_EQ(lines.size(), 1u) << env << "\n" << r.out;
    EXPECT_NE(lines[0].find("sound is off"), std::string::npos) << lines[0];
  }
}

// With --log the game's own standard output is there, as debug log lines.
TEST(DesktopCli, TheGamesStandardOutputIsPartOfTheDebugLog) {
  const HostRun r = startAndClose("SDL_AUDIODRIVER=dummy", "--log");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("[D] CSVParse::openFile--> Npc.csv"), std::string::npos) << r.out.substr(0, 2000);
}
