// Leak reports this program must not fail on: the D-Bus connection SDL opens for the
// desktop session is never closed by SDL 2.26 (libdbus keeps it for the process). Read by
// LeakSanitizer in sanitizer builds; an unused symbol otherwise.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
