// Sets the dialog's filter under a name that differs from the plugin's in case.
zvhost.setString("Filetype", "Talvenor functional project (*.fmr)");
zvhost.setString("Command", "GetFileName");
zvhost.execute();
