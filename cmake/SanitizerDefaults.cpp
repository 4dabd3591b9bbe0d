// Linked into every program of a sanitizer build, so that the tests, the
// tools the build runs and the game itself treat any report as a failure
// without depending on the environment they are started from. Options in
// ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS still override these.

extern "C" {

const char* __asan_default_options() {
  return "detect_leaks=1";
}

const char* __ubsan_default_options() {
  return "halt_on_error=1:print_stacktrace=1";
}

// fontconfig, reached through cairo's text in the content builder, keeps its
// configuration and font caches until the process ends, on purpose.
const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

}  // extern "C"
