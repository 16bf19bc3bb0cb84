/*
 * Filters log lines by level and passes them to one installed sink, or to standard error when
 * there is none. The printf-style calls format their text in logv() and hand it to log(), and
 * failed assertions take the same route as errors. The sink runs with its mutex held, so lines
 * from several threads reach it one at a time.
 */
#include "eng/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace eng {
namespace {

std::atomic<int> g_level{static_cast<int>(LogLevel::Debug)};
std::atomic<int> g_assertions{0};
// Recursive: a sink may log itself (a failure while handing a line on), and
// that line reaches the sink again on the same thread.
std::recursive_mutex g_sinkMutex;
LogSink g_sink;

const char* levelTag(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "D";
    case LogLevel::Info: return "I";
    case LogLevel::Warning: return "W";
    case LogLevel::Error: return "E";
    default: return "?";
  }
}

}  // namespace

void setLogLevel(LogLevel level) { g_level = static_cast<int>(level); }
LogLevel logLevel() { return static_cast<LogLevel>(g_level.load()); }

void setLogSink(LogSink sink) {
  // Waits for a line in progress on another thread, so the sink is not replaced while that thread
  // runs it.
  std::lock_guard<std::recursive_mutex> lock(g_sinkMutex);
  g_sink = std::move(sink);
}

void log(LogLevel level, std::string_view line) {
  if (static_cast<int>(level) < g_level.load()) return;
  std::lock_guard<std::recursive_mutex> lock(g_sinkMutex);
  if (g_sink) {
    g_sink(level, line);
    return;
  }
  logToStandardError(level, line);
}

void logToStandardError(LogLevel level, std::string_view line) {
  // The view need not end in a zero byte, so its length is passed as the precision.
  std::fprintf(stderr, "[%s] %.*s\n", levelTag(level), static_cast<int>(line.size()), line.data());
}

void logv(LogLevel level, const char* fmt, va_list args) {
  if (static_cast<int>(level) < g_level.load() || fmt == nullptr) return;
  char stackBuf[512];
  va_list copy;
  // vsnprintf uses up its argument list and a long line needs a second pass, so the first pass
  // works on a copy.
  va_copy(copy, args);
  int n = std::vsnprintf(stackBuf, sizeof stackBuf, fmt, copy);
  va_end(copy);
  if (n < 0) return;
  // n leaves out the closing zero: 511 characters still fit the 512 bytes, while 512 go to the
  // heap.
  if (static_cast<size_t>(n) < sizeof stackBuf) {
    log(level, std::string_view(stackBuf, static_cast<size_t>(n)));
    return;
  }
  std::vector<char> heap(static_cast<size_t>(n) + 1);
  std::vsnprintf(heap.data(), heap.size(), fmt, args);
  log(level, std::string_view(heap.data(), static_cast<size_t>(n)));
}

void logf(LogLevel level, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  logv(level, fmt, args);
  va_end(args);
}

void assertFailed(const char* file, const char* function, int line, const char* expr, std::string_view message) {
  // Counted before logging, so the count rises even when the level hides the line.
  ++g_assertions;
  logf(LogLevel::Error, "Assert failed: %s, function %s, line %d%s%s: %.*s", file ? file : "?",
       function ? function : "?", line, expr ? ", expression " : "", expr ? expr : "", static_cast<int>(message.size()),
       message.data());
}

int assertionCount() { return g_assertions.load(); }

}  // namespace eng
