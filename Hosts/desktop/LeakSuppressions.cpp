// The sanitizer build's one accepted leak, with its reason. Without a
// session bus (no DBUS_SESSION_BUS_ADDRESS, as under a bare X server), SDL's
// connection to D-Bus makes libdbus try to start one through dbus-launch;
// when that fails, libdbus loses the buffer it read the answer into (1032
// bytes, once per process, inside the library: nothing of ours to free).
// Only allocations made by libdbus itself are let pass.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
