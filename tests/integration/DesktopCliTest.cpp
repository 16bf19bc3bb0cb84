// The desktop host as a program, where no display is needed to check it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "HostRun.h"
#include "XvfbDesktop.h"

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
// folder of the run's own (ending in '/'). With `saveUnder`, that folder
// is its home and working folder instead, it is given no data folder, the
// save is awaited at that path below the home, and "save kept" ends the
// output when it came.
HostRun startAndClose(std::string env, const std::string& args = "", const std::string& awaited = "",
                      const std::string& saveUnder = "") {
  testing_support::TempDir dir;
  dir.write("no-sound-card.conf", "");
  for (size_t at; (at = env.find("{dir}")) != std::string::npos;) env.replace(at, 5, dir.path());
  const std::string save = dir.file(saveUnder.empty() ? "Plindor.sav" : saveUnder);
  const std::string where = saveUnder.empty() ? " --data-dir " + dir.path() + " " : " ";
  const std::string home = saveUnder.empty() ? "" : "cd " + dir.path() + "; HOME=" + dir.path() + " ";
  const std::string out = dir.file("terminal.txt");
  const std::string waitForLine = awaited.empty() ? std::string()
                                                  : "i=0; while ! grep -q \"" + awaited + "\" " + out +
                                                        " && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done; ";
  // `env` first: it may take a variable away (env's -u comes before settings).
  const std::string cmd = home + "env -u DISPLAY -u WAYLAND_DISPLAY " + env +
                          " SDL_VIDEODRIVER=dummy ALSA_CONFIG_PATH=" + dir.file("no-sound-card.conf") + " " +
                          PLINDOR_DESKTOP_BINARY + where + args + " >" + out + " 2>&1 & pid=$!; " +
                          "i=0; while [ ! -e " + save + " ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done; " +
                          waitForLine + "kill -TERM $pid; wait $pid; echo \"status $?\"; cat " + out +
                          (saveUnder.empty() ? "" : "; [ -e " + save + " ] && echo \"save kept\"");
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

// Without a home and without XDG_DATA_HOME there is no folder of the
// player's own: it says so and does not start, and never keeps the save in
// a folder others share (the temp folder, where a link may wait).
TEST(DesktopCli, WithoutAHomeItSaysSoAndDoesNotStart) {
  testing_support::TempDir tmp;
  for (const char* xdg : {"-u XDG_DATA_HOME", "XDG_DATA_HOME=relative/data"}) {
    std::string out;
    const std::string env = std::string("-u HOME ") + xdg + " TMPDIR=" + tmp.path() + " SDL_VIDEODRIVER=dummy";
    // A game that starts instead runs until the guard ends it.
    const HostRun r = shell("cd " + tmp.path() + " && env " + env + " timeout 60 " + PLINDOR_DESKTOP_BINARY + " 2>&1");
    EXPECT_EQ(r.status, 1) << xdg << "\n" << r.out;
    EXPECT_NE(r.out.find("plindor: no folder to keep the save in"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path())) << xdg;
  }
}

// A relative XDG_DATA_HOME is ignored, as the XDG rules say: the save goes
// below the home.
TEST(DesktopCli, ARelativeDataHomeIsIgnored) {
  const HostRun r =
      startAndClose("SDL_AUDIODRIVER=dummy XDG_DATA_HOME=relative", "", "", ".local/share/plindor/Plindor.sav");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("save kept"), std::string::npos) << r.out;
}

// Under a real display (Xvfb) and without a session bus, as on a bare X
// server: the game starts and closes with nothing reported at its end (the
// sanitizer build checks for leaks there).
TEST(DesktopCli, UnderADisplayWithoutASessionBusItClosesCleanly) {
  XvfbDesktop desktop(450, 800, false);
  ASSERT_EQ(desktop.problem(), "");
  testing_support::TempDir dir;
  const std::string out = dir.file("terminal.txt"), save = dir.file("Plindor.sav");
  // The desktop names a bus that is not there; this game is given none at all.
  const pid_t game = desktop.startGame("--data-dir " + dir.path(), out, "env -u DBUS_SESSION_BUS_ADDRESS");
  ASSERT_GT(game, 0);
  bool saved = false;
  for (int tries = 0; tries < 3 && !saved; ++tries)
    saved = XvfbDesktop::eventually([&] { return std::filesystem::exists(save); });
  EXPECT_TRUE(saved);
  const int status = XvfbDesktop::close(game);
  const std::string text = shell("cat " + out).out;
  EXPECT_EQ(status, 0) << text;
  EXPECT_EQ(text.find("Sanitizer"), std::string::npos) << text;
}
