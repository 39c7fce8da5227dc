// myplugin's GUI script: has the plugin ask for a data file and logs the
// outcome, told by "ErrorNr", and how many files the plugin was given.
zvhost.setString("Command", "GetDataFile");
zvhost.execute();
if (zvhost.getInt("ErrorNr") === 0) {
    zvhost.log("Chosen: " + zvhost.getString("Filename"));
} else {
    zvhost.log(zvhost.getString("ErrorMsg"));
}
zvhost.setString("Command", "CountChosenFiles");
zvhost.execute();
zvhost.log("Files chosen: " + zvhost.getInt("ChosenCount"));
