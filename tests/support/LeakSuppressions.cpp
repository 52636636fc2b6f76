// Sanitizer builds: the leak suppressions of tests/lsan.supp built into a test
// program, so that programs which start Qt (and with it fontconfig, D-Bus and
// GLib, which keep allocations for the life of the process) run clean even
// when LSAN_OPTIONS does not reach them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n"
           "leak:libdbus\n"
           "leak:libglib\n";
}
