// A batch that asks the user: Ctrl-C at the prompt ends run at once.
zvhost.interrupted();
zvhost.askYesNo("Go on with the batch?");
zvhost.log("answered");
