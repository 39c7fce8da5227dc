// Has the plugin make its calls once.
zvhost.setString("Command", "Run");
zvhost.execute();
