#pragma once
// fontconfig keeps a little memory it never frees when it first matches a
// font (a pattern of its own, 288 bytes); the leak checker would stop the
// run on it. Our own use of fontconfig is checked by the sanitizer tests,
// which end without a leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
