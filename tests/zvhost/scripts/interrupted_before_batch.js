// A script busy before any batch watches for Ctrl-C.
zvhost.log("busy before the batch");
for (;;) {
}
