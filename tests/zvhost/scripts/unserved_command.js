// Sends a command that the plugin does not serve, twice, and one that it
// serves.
zvhost.setString("Command", "ComputeStat");
zvhost.execute();
zvhost.execute();
zvhost.setString("Command", "GetFileName");
zvhost.execute();
