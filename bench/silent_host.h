// A host whose functions do next to nothing, so that timing the module
// against it times the module. It answers what the module needs to take its
// paths: version 2.4.1, the "Command" text and the dialog's result that a
// benchmark sets.
#ifndef BENCH_SILENT_HOST_H
#define BENCH_SILENT_HOST_H

namespace silenthost {

// The text that the host stores in "Command", cut to the module's buffer as
// a host cuts it; "FileType" stays empty.
void answerCommand(const char* text);
// What the open-file dialog answers: 1 writes a path and hands it over.
void answerDialog(int result);

}  // namespace silenthost

#endif
