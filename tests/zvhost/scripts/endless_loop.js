// Never ends by itself: it calls the host in its loop and takes every error,
// so only the engine's check of its time ends it, on line 4.
var rounds = 0;
for (;;) { try { zvhost.getInt("ErrorNr"); for (var spin = 0; spin < 1000; spin++) { rounds++; } } catch (error) { rounds = 0; } }
