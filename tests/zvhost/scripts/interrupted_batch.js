// A batch that watches for Ctrl-C between its sources and stops at the
// first, as the wizard's does, then ends as a script ends.
// Watching from before the line that the test waits for.
zvhost.interrupted();
zvhost.log("batch running");
while (!zvhost.interrupted()) {
}
zvhost.log("batch stopped between sources");
