// One game per data folder: the lock is the folder's while its holder
// lives, and free again however the holder ends, a crash included, even
// while a program the game started (a browser) lives on.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "DataFolderLock.h"
#include "HostRun.h"
#include "SecondGameNotice.h"

using host::DataFolderLock;

TEST(DataFolderLock, TheSecondHolderIsToldWhoHasTheFolder) {
  testing_support::TempDir dir;
  const std::string folder = dir.file("new/data");  // made when missing, and locked from the start
  {
    DataFolderLock first(folder);
    ASSERT_EQ(first.outcome(), DataFolderLock::Outcome::Held);
    DataFolderLock second(folder);
    EXPECT_EQ(second.outcome(), DataFolderLock::Outcome::HeldElsewhere);
    EXPECT_EQ(second.holder(), static_cast<long>(getpid()));
    DataFolderLock elsewhere(dir.file("other"));
    EXPECT_EQ(elsewhere.outcome(), DataFolderLock::Outcome::Held) << "another folder is another game's";
  }
  DataFolderLock again(folder);
  EXPECT_EQ(again.outcome(), DataFolderLock::Outcome::Held) << "the first let go when it ended";
}

TEST(DataFolderLock, ACrashedHolderLeavesTheFolderFree) {
  testing_support::TempDir dir;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DataFolderLock held(dir.path());
    const char ok = held.outcome() == DataFolderLock::Outcome::Held ? 'y' : 'n';
    if (write(ready[1], &ok, 1) != 1) _exit(1);
    pause();  // until killed: no destructor runs
    _exit(0);
  }
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');
  {
    DataFolderLock meanwhile(dir.path());
    EXPECT_EQ(meanwhile.outcome(), DataFolderLock::Outcome::HeldElsewhere);
    EXPECT_EQ(meanwhile.holder(), static_cast<long>(child));
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(ready[0]);
  close(ready[1]);
  DataFolderLock after(dir.path());
  EXPECT_EQ(after.outcome(), DataFolderLock::Outcome::Held);
}

TEST(DataFolderLock, AProgramTheGameStartedDoesNotKeepTheFolder) {
  testing_support::TempDir dir;
  std::string started;
  {
    DataFolderLock held(dir.path());
    ASSERT_EQ(held.outcome(), DataFolderLock::Outcome::Held);
    // As a browser opened from the game would be: started, and still running after the game.
    started = shell("sleep 60 >/dev/null 2>&1 & echo $!").out;
  }
  ASSERT_FALSE(started.empty());
  DataFolderLock next(dir.path());
  EXPECT_EQ(next.outcome(), DataFolderLock::Outcome::Held);
  kill(static_cast<pid_t>(std::stol(started)), SIGKILL);
}

TEST(DataFolderLock, AFolderThatCannotHoldALockIsSaidSoAndNotRefused) {
  testing_support::TempDir dir;
  dir.write("plain-file", "");
  testing_support::LogCapture log;
  DataFolderLock lock(dir.file("plain-file"));  // a file where the folder should be
  EXPECT_EQ(lock.outcome(), DataFolderLock::Outcome::Unavailable);
  EXPECT_TRUE(log.contains("cannot make the lock file"));
}

// The real program: a second game on a folder in use ends at once with one
// line (no message box where SDL can show none), the first plays on, and a
// game that crashed leaves the folder to the next.
TEST(DesktopLock, ASecondGameOnTheFolderSaysSoAndEnds) {
  testing_support::TempDir dir;
  const std::string game =
      std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") +
      PLINDOR_DESKTOP_BINARY + " --data-dir " + dir.path();
  const std::string save = dir.file("Plindor.sav");
  const std::string waitForSave =
      "i=0; while [ ! -e " + save + " ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done; ";
  const HostRun r = shell("sh -c '" + game + " >/dev/null 2>&1 & first=$!; echo $first; " + waitForSave + game +
                          " 2>&1; echo \"second $?\"; kill -0 $first && echo \"first plays on\"; kill -KILL $first; "
                          "wait $first; rm " +
                          save + "; " + game + " >/dev/null 2>&1 & third=$!; " + waitForSave + "[ -e " + save +
                          " ] && echo \"third started\"; kill -TERM $third; wait $third; echo \"third $?\"'");
  const auto lines = lineList(r.out);
  ASSERT_EQ(lines.size(), 6u) << r.out;
  EXPECT_EQ(lines[1], host::anotherGameLine(dir.path(), std::stol(lines[0])));
  EXPECT_NE(lines[1].find("is using the data folder " + dir.path()), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2], "second 1");
  EXPECT_EQ(lines[3], "first plays on");
  EXPECT_EQ(lines[4], "third started") << "the killed first game left the folder free";
  EXPECT_EQ(lines[5], "third 0");
}
