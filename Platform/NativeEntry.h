#pragma once
// What the host calls into: the start hook when the library is loaded, and
// the native method through which it hands in application information.
#include <string>

// The start hook. Neither argument is used (the host's native-interface
// environment and its activity object on a phone).
extern "C" void plindor_start_hook(void* env, void* activity);

// The native method CSetAndroidAppInfo of the host's native-call class
// JniCallC: the third argument is the edition identifier; the first two are
// accepted and not used. Safe to call from any thread.
void JniCallC_CSetAndroidAppInfo(const std::string& first, int second, const std::string& edition);
