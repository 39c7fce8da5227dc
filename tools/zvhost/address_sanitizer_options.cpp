// The sanitizer's settings in the host that runs validate's checks, read by
// the sanitizer before anything else runs; ASAN_OPTIONS, where set, still
// overrides them.
// - An allocation beyond the check's memory limit answers null to the
//   module's malloc as in zvhost, so that a module that copes passes; new,
//   which cannot answer null, ends the check with the sanitizer's report.
// - What the module or zvhost leave allocated at the end is no fault of the
//   contract, and a leak report would end a passed check with a failure.
// - The report names the functions on its stack also where no
//   llvm-symbolizer is installed, through binutils' addr2line.
// - A crash ends the process by its signal, as in zvhost, so that the
//   check names the signal and when in the check it came.
// The sanitizer's library finds it among the executable's exports, by the
// name that the sanitizer reserves for it.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options();

extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1:detect_leaks=0:allow_addr2line=1:handle_segv=0:handle_sigbus=0:handle_sigfpe=0";
}
