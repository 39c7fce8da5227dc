// Executes one command that shows no dialog and ends.
zvhost.setString("Command", "Report");
zvhost.execute();
