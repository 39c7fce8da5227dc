// Sends no command: the session goes from the plugin's start-up straight to its end.
