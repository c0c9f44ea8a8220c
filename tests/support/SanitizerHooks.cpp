// What the sanitizers need to know about the Java machine and the graphics driver.
#ifdef QM_SANITIZE

extern "C" {

// The Java machine never frees its own heap. Naming its whole library would hide the leaks of code that it calls.
// The desktop bus, which a real window connects to, keeps a buffer too.
const char* __lsan_default_suppressions() {
    return "leak:os::malloc\n"
           "leak:os::realloc\n"
           "leak:os::strdup\n"
           "leak:libdbus-1.so\n"
           "leak:libz.so\n"
           "leak:libzip.so\n";
}

const char* __lsan_default_options() {
    return "print_suppressions=0";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

// The graphics driver's globals hold its memory; unloaded, it would all count as leaked.
int dlclose(void*) {
    return 0;
}
}

#endif
