// The file-selection commands: recognising the command, the dialog, what
// is written back, and what becomes of the path buffers.
#include "module_test.h"

#include <climits>
#include <cstring>

namespace {

const std::string kSourceTitle = PLUGIN_COMMAND_GetFileName_TITLE;
const std::string kTargetTitle = PLUGIN_COMMAND_GetTargetFileName_TITLE;
const std::string kTextTitle = PLUGIN_COMMAND_GetTextFileName_TITLE;
const std::string kFmrFilter = PLUGIN_COMMAND_GetTargetFileName_FILTER;
const std::string kTxtFilter = PLUGIN_COMMAND_GetTextFileName_FILTER;
// The tests expect this one text after a cancelled source dialog and a cancelled target dialog
// alike.
const std::string kNoFileSelected = PLUGIN_COMMAND_GetFileName_CANCELLED_ErrorMsg;

// Builds the line that the recording host logs for a dialog, to be compared as text. The middle
// argument is expected to be empty for every command, so it is fixed here.
std::string dialogCall(const std::string& title, const std::string& filter) {
    return "zvGetOpenFileName(\"" + title + "\", \"\", \"" + filter + "\")";
}

std::string setString(const std::string& name, const std::string& value) {
    return "zvSetStringParameter(\"" + name + "\", \"" + value + "\")";
}

const std::string kChosen = "zvSetIntParameter(\"ErrorNr\", 0)";
// The order counts, since call lists are compared element by element: the number is written first,
// then the message. This must stay below kNoFileSelected, because constants in one source file are
// initialised in the order of their definition.
const std::vector<std::string> kNoFile = {"zvSetIntParameter(\"ErrorNr\", -1)", setString("ErrorMsg", kNoFileSelected)};

class FileCommands : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        // Some tests compare the whole call list without forgetCalls() first, so the start-up must
        // leave no calls in it.
        plugin_ = startedPlugin();
    }
    void TearDown() override {
        // Deletes the plugin while the base fixture is still set up; left to the member's
        // destructor, that would happen only after TearDown().
        plugin_.reset();
        ModuleTest::TearDown();
    }

    // Expects true whatever the command: an unknown text, a cancelled dialog and a failed
    // allocation all count as executed, and only the parameters tell them apart.
    void run(const std::string& command) {
        host().putString("Command", command.c_str());
        EXPECT_TRUE(plugin_->execute());
    }

    std::string stored(const char* name) {
        const char* value = host().stringParameter(name);
        return value != nullptr ? value : "(unset)";
    }

    int storedInt(const char* name) {
        // A value that no test expects, so a missing parameter cannot pass for a real 0 or -1.
        int value = 12345;
        EXPECT_TRUE(host().intParameter(name, &value)) << name;
        return value;
    }

    PluginObject plugin_;
};

TEST_F(FileCommands, TextsThatAreNoCommandOnlyReadTheTwoParameters) {
    const char* texts[] = {"",        " GetFileName", "GetFileName ",     "getfilename",       "GETFILENAME",
                           "GetFile", "GetFileNames", "xGetTextFileName", "GetTargetFilename", "Get\tFileName"};
    // Set beforehand so that a stray write of 0 by an unrecognised text would show in the check
    // after the loop.
    host().putInt("ErrorNr", -1);
    for (const char* text : texts) {
        SCOPED_TRACE(std::string("command \"") + text + "\"");
        host().forgetCalls();
        run(text);
        EXPECT_EQ(hostCalls(), kParameterReads);
    }
    EXPECT_EQ(storedInt("ErrorNr"), -1);
    EXPECT_EQ(stored("ErrorMsg"), "(unset)");
    // The list holds one size, that of the object made in SetUp(): the ten texts above, near
    // misses in case, spacing and length among them, must not cause even a path buffer to be
    // allocated.
    EXPECT_EQ(heap().allocationSizes, std::vector<size_t>{sizeof(void*)}) << "only the plugin object";
}

TEST_F(FileCommands, EachCommandShowsItsDialogAndWritesItsPathParameter) {
    struct Case {
        const char* command;
        std::string dialog;
        const char* pathParameter;
    };
    // Only GetFileName takes its filter from FileType. The other two cases expect their fixed
    // filters although the parameter is set, which shows that they ignore it.
    host().putString("FileType", "Custom projects (*.fmr)");
    const Case cases[] = {
        {"GetFileName", dialogCall(kSourceTitle, "Custom projects (*.fmr)"), "Filename"},
        {"GetTargetFileName", dialogCall(kTargetTitle, kFmrFilter), "TargetFilename"},
        {"GetTextFileName", dialogCall(kTextTitle, kTxtFilter), "Filename"},
    };
    for (const Case& command : cases) {
        SCOPED_TRACE(command.command);
        host().forgetCalls();
        host().queueDialogAnswer(1, "/data/picked");
        run(command.command);
        // The path is expected before ErrorNr becomes 0, so a host that sees success can already
        // read the path.
        EXPECT_EQ(hostCalls(),
                  join({kParameterReads, {command.dialog, setString(command.pathParameter, "/data/picked"), kChosen}}));
    }
}

TEST_F(FileCommands, AnyDialogAnswerButOneMeansNoFileAndKeepsThePath) {
    host().putString("Filename", "/data/earlier.fmr");
    for (int answer : {0, 2, -1, 100, INT_MIN}) {
        SCOPED_TRACE(answer);
        host().forgetCalls();
        // The dialog supplies a path even with a refusing answer, so a module that looked at the
        // buffer and not at the answer would overwrite the earlier file and fail here.
        host().queueDialogAnswer(answer, "/data/not-chosen.fmr");
        run("GetFileName");
        // The filter is empty because this test never sets FileType.
        EXPECT_EQ(hostCalls(), join({kParameterReads, {dialogCall(kSourceTitle, "")}, kNoFile}));
        EXPECT_EQ(stored("Filename"), "/data/earlier.fmr");
        EXPECT_EQ(storedInt("ErrorNr"), -1);
    }
    // Five answers mean five path buffers allocated and five released, which leaves only the
    // plugin.
    EXPECT_EQ(heap().live, 1) << "every unused path buffer is given back; the plugin object stays";
}

// The cancelled run stores -1 and the message; the successful one stores the path and 0 but does
// not clear the message.
TEST_F(FileCommands, ErrorMsgStaysAfterALaterSuccessSoOnlyErrorNrTells) {
    host().queueDialogAnswer(0, nullptr);
    run("GetTargetFileName");
    host().queueDialogAnswer(1, "/data/target.fmr");
    run("GetTargetFileName");
    EXPECT_EQ(storedInt("ErrorNr"), 0);
    EXPECT_EQ(stored("ErrorMsg"), kNoFileSelected);
    EXPECT_EQ(stored("TargetFilename"), "/data/target.fmr");
}

TEST_F(FileCommands, SourceTargetAndTextFileShareTheStoreAsDocumented) {
    host().queueDialogAnswer(1, "/data/run1.fmr");
    run("GetFileName");
    host().queueDialogAnswer(1, "/data/target.fmr");
    run("GetTargetFileName");
    EXPECT_EQ(stored("Filename"), "/data/run1.fmr");
    EXPECT_EQ(stored("TargetFilename"), "/data/target.fmr");
    // GetTextFileName writes the same parameter as GetFileName, so it replaces the source path and
    // leaves the target alone.
    host().queueDialogAnswer(1, "/data/sources.txt");
    run("GetTextFileName");
    EXPECT_EQ(stored("Filename"), "/data/sources.txt");
    EXPECT_EQ(stored("TargetFilename"), "/data/target.fmr");
}

TEST_F(FileCommands, EveryChoiceIsHandedOverInAFreshBufferThatIsNeverTouchedAgain) {
    host().queueDialogAnswer(1, "/data/first.fmr");
    host().queueDialogAnswer(1, "/data/second.fmr");
    host().queueDialogAnswer(0, nullptr);
    run("GetFileName");
    run("GetFileName");
    run("GetFileName");
    ASSERT_EQ(host().handedOverCount(), 2);
    EXPECT_NE(host().handedOverBuffer(0), host().handedOverBuffer(1));
    EXPECT_STREQ(host().handedOverBuffer(0), "/data/first.fmr");
    EXPECT_TRUE(host().handedOverBuffersIntact());
    // One 256-byte buffer per dialog, the cancelled third one included. Nothing is reused, because
    // the host owns a buffer once it has been handed over.
    EXPECT_EQ(heap().allocationSizes, (std::vector<size_t>{sizeof(void*), 256, 256, 256}));
    // Four allocations less the one buffer released after the cancelled dialog.
    EXPECT_EQ(heap().live, 3) << "the plugin and the two handed-over buffers";
}

TEST_F(FileCommands, PathsUpTo255CharactersPassWhole) {
    // With the terminator, 255 characters fill the 256-byte path buffer exactly.
    const std::string longest(255, 'p');
    host().queueDialogAnswer(1, longest.c_str());
    run("GetTextFileName");
    EXPECT_EQ(stored("Filename"), longest);
}

// Answer 1 decides alone: without a path the run still reports ErrorNr 0, and Filename is set to
// the empty text, not left unset.
TEST_F(FileCommands, AChoiceWithoutAPathHandsOverTheEmptyText) {
    host().queueDialogAnswer(1, nullptr);
    run("GetFileName");
    EXPECT_EQ(stored("Filename"), "");
    EXPECT_EQ(storedInt("ErrorNr"), 0);
}

TEST_F(FileCommands, ParameterTextsWithoutATerminatorEndInsideTheBuffer) {
    // 112 bytes with no NUL: the module must neither run past its buffer nor
    // take the text for a command; the filter it passes on ends in the buffer.
    std::string fileType(112, 'f');
    host().putRawString("FileType", fileType.data(), fileType.size());
    std::string command = "GetFileName";
    // Starts with a valid command but runs on in spaces to the last byte, so it must not match;
    // the run stops after the parameter reads.
    command.resize(112, ' ');
    host().putRawString("Command", command.data(), command.size());
    EXPECT_TRUE(plugin_->execute());
    EXPECT_EQ(hostCalls(), kParameterReads);

    // The first run never reached a dialog, so a proper command is needed to see which filter
    // comes out of the unterminated FileType, which is still stored.
    host().putString("Command", "GetFileName");
    host().forgetCalls();
    host().queueDialogAnswer(0, nullptr);
    EXPECT_TRUE(plugin_->execute());
    // Of the 112 bytes, 111 survive: the last place in the buffer goes to the terminator.
    EXPECT_EQ(hostCalls(), join({kParameterReads, {dialogCall(kSourceTitle, std::string(111, 'f'))}, kNoFile}));
}

TEST_F(FileCommands, WithoutMemoryForThePathNoDialogIsShownAndNoFileIsReported) {
    host().queueDialogAnswer(1, "/data/never.fmr");
    // Set after SetUp() has made the plugin, so the failure hits the path buffer.
    heap().failNext = 1;
    run("GetFileName");
    // No dialog call stands between the reads and the error, so the buffer is obtained before the
    // user is asked. The host sees the same result as after a cancelled dialog.
    EXPECT_EQ(hostCalls(), join({kParameterReads, kNoFile}));
    EXPECT_EQ(host().unansweredDialogs(), 0);
    EXPECT_EQ(stored("Filename"), "(unset)");
}

// Makes its own plugin and never starts it, unlike the fixture above.
class CommandsBeforeStartUp : public ModuleTest {};

TEST_F(CommandsBeforeStartUp, ReadAndWriteNothing) {
    PluginObject plugin = makePlugin();
    host().putString("Command", "GetFileName");
    host().queueDialogAnswer(1, "/data/run1.fmr");
    EXPECT_TRUE(plugin->execute());
    // Deleted before the check, so the comparison also covers calls made during deletion.
    plugin.reset();
    EXPECT_EQ(hostCalls(), std::vector<std::string>{});
}

}  // namespace
