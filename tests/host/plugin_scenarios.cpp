/*
 * Describes the plugin's expected behaviour as constant data. A scenario joins a title, a host
 * variant, the steps to take and the host calls that these steps should cause, in order. Small
 * constexpr functions build the steps and macros spell the calls, so that a row reads like a short
 * script. The steps check answers and stored parameters, while the call list checks what reached
 * the host.
 */
#include "plugin_scenarios.h"

#include "lotsweepwizard_expectations.h"

namespace testhost {
namespace {

// The builders fill a Step by position: operation, parameter name, text, number. Slots that an
// operation does not use hold null or 0.
constexpr Step reportVersion(const char* version) {
    return {Op::ReportVersion, nullptr, version, 0};
}
constexpr Step store(const char* name, const char* text) {
    return {Op::PutString, name, text, 0};
}
// The value's type picks the overload, so store("ErrorNr", -1) makes a PutInt step and a text
// makes a PutString step.
constexpr Step store(const char* name, int number) {
    return {Op::PutInt, name, nullptr, number};
}
// The command travels as an ordinary string parameter, under the name that the first call in READS
// asks for.
constexpr Step command(const char* text) {
    return store("Command", text);
}
// An answer is given before the execute step that needs it. Two may be given in advance, as in the
// scenario that runs the same command twice: the first execute gets first.txt and the second gets
// second.txt.
constexpr Step answer(int result, const char* path) {
    return {Op::AnswerDialog, nullptr, path, result};
}
constexpr Step create() {
    return {Op::Create, nullptr, nullptr, 0};
}
// The flag is the answer expected of initPlugin, kept as 1 or 0 in the number slot.
constexpr Step init(bool ready) {
    return {Op::Init, nullptr, nullptr, ready ? 1 : 0};
}
constexpr Step execute() {
    return {Op::Execute, nullptr, nullptr, 0};
}
constexpr Step destroy() {
    return {Op::Delete, nullptr, nullptr, 0};
}
constexpr Step expect(const char* name, const char* text) {
    return {Op::ExpectString, name, text, 0};
}
// A literal 0 is an int and lands here, while nullptr selects the text overload. So
// expect("ErrorNr", 0) asks for a number, and expect("ErrorMsg", nullptr) passes no text at all.
constexpr Step expect(const char* name, int number) {
    return {Op::ExpectInt, name, nullptr, number};
}
constexpr Step expectTexts() {
    return {Op::ExpectTexts, nullptr, nullptr, 0};
}
constexpr Step expectDistinct() {
    return {Op::ExpectDistinct, nullptr, nullptr, 0};
}
constexpr Step expectIntact() {
    return {Op::ExpectIntact, nullptr, nullptr, 0};
}

// The target dialog's fixed filter also serves as the FileType of a source pick, which is why that
// scenario expects it in SOURCE_DIALOG.
constexpr char kFmrFilter[] = PLUGIN_COMMAND_GetTargetFileName_FILTER;
constexpr char kNoFileSelected[] = PLUGIN_COMMAND_GetFileName_CANCELLED_ErrorMsg;

}  // namespace

// The plugin's texts come from its expectations file.
#define STARTED "zvGetVersionOfTalvenorZV()", "zvShowLogTab()", "zvLogText(\"" PLUGIN_START_LOG_0 "\")"
// A refusal has neither the log tab nor the start line; the message box is its only sign.
#define REFUSED "zvGetVersionOfTalvenorZV()", "zvMessageBox(\"" PLUGIN_REFUSAL_MESSAGE "\")"
// These two reads open every execute call once the host is bound, even for an unknown command.
#define READS "zvGetStringParameter(\"Command\")", "zvGetStringParameter(\"FileType\")"
#define FAREWELL "zvLogText(\"" PLUGIN_FAREWELL_LOG_0 "\")"
// The pieces are joined as adjacent literals, so title and filter must be string literals or
// macros for them; a constant such as kFmrFilter would not compile. The empty pair of quotes is
// the dialog's second text.
#define DIALOG(title, filter) "zvGetOpenFileName(\"" title "\", \"\", \"" filter "\")"
#define SOURCE_DIALOG(filter) DIALOG(PLUGIN_COMMAND_GetFileName_TITLE, filter)
#define TARGET_DIALOG DIALOG(PLUGIN_COMMAND_GetTargetFileName_TITLE, PLUGIN_COMMAND_GetTargetFileName_FILTER)
#define TEXT_DIALOG DIALOG(PLUGIN_COMMAND_GetTextFileName_TITLE, PLUGIN_COMMAND_GetTextFileName_FILTER)
// Expands to two list entries, the number before the message, so the order of the writes is part
// of what is expected.
#define NO_FILE                           \
    "zvSetIntParameter(\"ErrorNr\", -1)", \
        "zvSetStringParameter(\"ErrorMsg\", \"" PLUGIN_COMMAND_GetFileName_CANCELLED_ErrorMsg "\")"
// Follows the path's own write in each scenario with a chosen file.
#define CHOSEN "zvSetIntParameter(\"ErrorNr\", 0)"

// STARTED, READS and NO_FILE each stand for several calls, so a list is longer than it looks:
// {STARTED, FAREWELL} holds four. For host 2.4.0 the list is the version query, the message box
// and then, at the delete step, the farewell.
const Scenario kScenarios[] = {
    // The entry surface.
    {"descriptive exports answer their fixed texts, the same pointer every call",
     HostVariant::Full,
     {expectTexts()},
     {}},
    {"descriptive exports work without any host", HostVariant::NoHostModule, {expectTexts()}, {}},
    {"two plugin objects are distinct and each logs its farewell",
     HostVariant::Full,
     {create(), init(true), create(), expectDistinct(), destroy(), destroy()},
     {STARTED, FAREWELL, FAREWELL}},
    {"deleting a plugin before any start-up logs nothing", HostVariant::Full, {create(), destroy()}, {}},

    // Start-up and the version gate.
    {"host 2.4.1 is accepted",
     HostVariant::Full,
     {reportVersion("2.4.1"), create(), init(true), destroy()},
     {STARTED, FAREWELL}},
    {"host 2.4.0 is refused, and the farewell still reaches the log",
     HostVariant::Full,
     {reportVersion("2.4.0"), create(), init(false), destroy()},
     {REFUSED, FAREWELL}},
    {"host 2.10.0 is accepted: components compare as numbers",
     HostVariant::Full,
     {reportVersion("2.10.0"), create(), init(true), destroy()},
     {STARTED, FAREWELL}},
    {"a second start-up binds, shows the tab and logs again",
     HostVariant::Full,
     {create(), init(true), init(true), destroy()},
     {STARTED, STARTED, FAREWELL}},
    {"no host module: not ready, nothing shown, nothing called",
     HostVariant::NoHostModule,
     {create(), init(false), command("GetFileName"), execute(), destroy()},
     {}},
    {"a host without the version query: not ready, nothing shown",
     HostVariant::WithoutVersionQuery,
     {create(), init(false), command("GetFileName"), execute(), destroy()},
     {}},
    {"a host with only the version query: ready, and nothing else bound",
     HostVariant::VersionQueryOnly,
     {create(), init(true), command("GetFileName"), execute(), destroy()},
     {"zvGetVersionOfTalvenorZV()"}},
    {"a host whose log operation differs in case: tab shown, nothing logged",
     HostVariant::WithoutLogText,
     {create(), init(true), destroy()},
     {"zvGetVersionOfTalvenorZV()", "zvShowLogTab()"}},

    // The file-selection commands.
    {"a chosen source file is written to Filename",
     HostVariant::Full,
     {create(), init(true), store("FileType", kFmrFilter), command("GetFileName"), answer(1, "/data/run1.fmr"),
      execute(), expect("Filename", "/data/run1.fmr"), expect("ErrorNr", 0), expect("ErrorMsg", nullptr), destroy()},
     {STARTED, READS, SOURCE_DIALOG(PLUGIN_COMMAND_GetTargetFileName_FILTER),
      "zvSetStringParameter(\"Filename\", \"/data/run1.fmr\")", CHOSEN, FAREWELL}},
    {"a cancelled source pick reports no file and keeps Filename",
     HostVariant::Full,
     {create(), init(true), store("Filename", "/data/earlier.fmr"), store("FileType", ""), command("GetFileName"),
      answer(0, nullptr), execute(), expect("Filename", "/data/earlier.fmr"), expect("ErrorNr", -1),
      expect("ErrorMsg", kNoFileSelected), destroy()},
     {STARTED, READS, SOURCE_DIALOG(""), NO_FILE, FAREWELL}},
    {"a chosen target file is written to TargetFilename, with the fixed filter",
     HostVariant::Full,
     {create(), init(true), store("FileType", "ignored (*.xyz)"), command("GetTargetFileName"),
      answer(1, "/data/target.fmr"), execute(), expect("TargetFilename", "/data/target.fmr"), expect("ErrorNr", 0),
      destroy()},
     {STARTED, READS, TARGET_DIALOG, "zvSetStringParameter(\"TargetFilename\", \"/data/target.fmr\")", CHOSEN,
      FAREWELL}},
    {"a cancelled target pick reports no file",
     HostVariant::Full,
     {create(), init(true), command("GetTargetFileName"), answer(2, "/ignored.fmr"), execute(),
      expect("TargetFilename", nullptr), expect("ErrorNr", -1), destroy()},
     {STARTED, READS, TARGET_DIALOG, NO_FILE, FAREWELL}},
    {"a chosen text file replaces the source file in Filename",
     HostVariant::Full,
     {create(), init(true), store("Filename", "/data/run1.fmr"), command("GetTextFileName"),
      answer(1, "/data/sources.txt"), execute(), expect("Filename", "/data/sources.txt"), expect("ErrorNr", 0),
      destroy()},
     {STARTED, READS, TEXT_DIALOG, "zvSetStringParameter(\"Filename\", \"/data/sources.txt\")", CHOSEN, FAREWELL}},
    {"a cancelled text file pick reports no file",
     HostVariant::Full,
     {create(), init(true), command("GetTextFileName"), answer(-1, nullptr), execute(), expect("ErrorNr", -1),
      expect("ErrorMsg", kNoFileSelected), destroy()},
     {STARTED, READS, TEXT_DIALOG, NO_FILE, FAREWELL}},
    {"an unknown command reads both parameters and writes nothing",
     HostVariant::Full,
     {create(), init(true), store("ErrorNr", -1), command("getfilename"), execute(), expect("ErrorNr", -1),
      expect("ErrorMsg", nullptr), destroy()},
     {STARTED, READS, FAREWELL}},
    {"the same command twice hands over two buffers, the first left intact",
     HostVariant::Full,
     {create(), init(true), command("GetTextFileName"), answer(1, "/data/first.txt"), answer(1, "/data/second.txt"),
      execute(), execute(), expect("Filename", "/data/second.txt"), expectIntact(), destroy()},
     {STARTED, READS, TEXT_DIALOG, "zvSetStringParameter(\"Filename\", \"/data/first.txt\")", CHOSEN, READS,
      TEXT_DIALOG, "zvSetStringParameter(\"Filename\", \"/data/second.txt\")", CHOSEN, FAREWELL}},
    {"a command before any start-up calls nothing",
     HostVariant::Full,
     {create(), command("GetFileName"), execute(), destroy()},
     {}},
};

// Derived from the array, so a new scenario is counted without a change here.
const int kScenarioCount = static_cast<int>(sizeof kScenarios / sizeof kScenarios[0]);

// Gives each variant a fixed literal, which the caller must not free. The switch has no default,
// which lets a compiler warn when a new variant lacks a name; the last return covers a value
// outside the enumeration.
const char* hostVariantName(HostVariant variant) {
    switch (variant) {
        case HostVariant::Full: return "full";
        case HostVariant::WithoutVersionQuery: return "without_version_query";
        case HostVariant::VersionQueryOnly: return "version_query_only";
        case HostVariant::WithoutLogText: return "without_log_text";
        case HostVariant::NoHostModule: return "no_host_module";
    }
    return "unknown";
}

}  // namespace testhost
