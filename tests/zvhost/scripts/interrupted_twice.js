// A batch that takes the first Ctrl-C but then does not stop, as a source
// whose processing takes long: a second Ctrl-C must end run.
// Watching from before the line that the test waits for.
zvhost.interrupted();
zvhost.log("batch running");
while (!zvhost.interrupted()) {
}
zvhost.log("batch going on");
for (;;) {
}
