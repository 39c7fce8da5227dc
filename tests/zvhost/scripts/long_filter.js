// Gives the plugin a dialog filter longer than its parameter buffer.
var filter = "Talvenor functional project";
while (filter.length < 140) {
    filter += " or another";
}
zvhost.setString("FileType", filter + " (*.fmr)");
zvhost.setString("Command", "GetFileName");
zvhost.execute();
