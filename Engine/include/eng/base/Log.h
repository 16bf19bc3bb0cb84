#pragma once
// Debug log and the assertion facility.
//
// Every line goes to one sink (stderr by default). Tests install a capturing
// sink; hosts may silence levels below a threshold. Assertions never stop the
// program: they log file, function, line and message and return.
#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Lines below `level` are dropped before formatting. Default: Debug.
void setLogLevel(LogLevel level);
LogLevel logLevel();
// Replaces the sink; an empty function restores the stderr sink. A sink may
// log itself: that line comes to the sink again, on the same thread.
void setLogSink(LogSink sink);
// What the stderr sink does with a line ("[W] text"), for a sink to fall back on.
void logToStandardError(LogLevel level, std::string_view line);

void logv(LogLevel level, const char* fmt, va_list args);
void logf(LogLevel level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void log(LogLevel level, std::string_view line);

// Reports a failed check and continues. `expr` may be null.
void assertFailed(const char* file, const char* function, int line, const char* expr, std::string_view message);

// Counts assertion reports since start (tests read it).
int assertionCount();

}  // namespace eng

#define ENG_LOGD(...) ::eng::logf(::eng::LogLevel::Debug, __VA_ARGS__)
#define ENG_LOGI(...) ::eng::logf(::eng::LogLevel::Info, __VA_ARGS__)
#define ENG_LOGW(...) ::eng::logf(::eng::LogLevel::Warning, __VA_ARGS__)
#define ENG_LOGE(...) ::eng::logf(::eng::LogLevel::Error, __VA_ARGS__)

// Checks `cond`; on failure logs and goes on (never aborts).
#define ENG_ASSERT(cond, msg)                                                   \
  do {                                                                          \
    if (!(cond)) ::eng::assertFailed(__FILE__, __func__, __LINE__, #cond, msg); \
  } while (0)
