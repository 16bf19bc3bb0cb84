#pragma once
// Runs a host program from a test: a shell command line, its standard output
// collected and its exit status read.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "SeenOpenersSave.h"
#include "TestSupport.h"

struct HostRun {
  int status = -1;
  std::string out;
};

inline HostRun shell(const std::string& cmd) {
  HostRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// `program args`, fed `script` on standard input, with a fresh data folder
// whose save has seen the tutorial and today's sign-in (so neither opens by
// itself); its standard error goes to `errors` (a file), or away.
inline HostRun runScript(const std::string& program, const std::string& args, const std::string& script,
                         const std::string& errors = "/dev/null") {
  testing_support::TempDir dir;
  dir.write("script.txt", script);
  return shell(seenOpenersSaveCommand(dir.file("Plindor.sav")) + program + " --data-dir " + dir.path() + " " + args +
               " < " + dir.file("script.txt") + " 2>" + errors);
}

inline std::vector<std::string> lineList(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}
