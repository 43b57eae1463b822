// A module starts at module_entry, with no C runtime start-up or shut-down
// around it: all its data is constant-initialised, so it needs neither.
// The standard library's number formatter still registers a cleanup with
// atexit for the locks it makes on first use; nothing would ever run it, so
// registering fails, and the formatter carries on without it.

extern "C" int atexit(void (*)(void)) {
    return -1;
}
