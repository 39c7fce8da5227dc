// Runs two host calls, then fails on line 5 with a name that is not defined.
zvhost.log("before the error");
zvhost.setString("Command", "");

notDefinedAnywhere();
