// Executes one command and ends: enough for a module whose execute fails.
zvhost.setString("Command", "GetFileName");
zvhost.execute();
