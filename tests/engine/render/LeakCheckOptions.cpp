// Points the leak checker at the repository's suppressions (system libraries only) even when the
// test runner does not pass LSAN_OPTIONS through. Only sanitizer builds ever call this.
extern "C" const char* __lsan_default_options() { return "suppressions=" CORVANE_LSAN_SUPPRESSIONS ":print_suppressions=0"; }
