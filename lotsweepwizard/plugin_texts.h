// Every text that the module hands to its host. Each is one constant object,
// so repeated calls answer the same pointer, and all of them live as long as
// the module is loaded. LOTSWEEPWIZARD_NAME, _VERSION, _FILE_STEM, _AUTHOR
// and _DESCRIPTION come from the build (plugin_identity in CMakeLists.txt),
// which hands the same to the module's exports.
#ifndef LOTSWEEPWIZARD_PLUGIN_TEXTS_H
#define LOTSWEEPWIZARD_PLUGIN_TEXTS_H

namespace lotsweepwizard {

// What the plugin tells the host about itself, as its exports answer it.
inline constexpr char kPluginName[] = LOTSWEEPWIZARD_NAME " (v" LOTSWEEPWIZARD_VERSION ")";
inline constexpr char kPluginVersion[] = LOTSWEEPWIZARD_VERSION;
inline constexpr char kAuthor[] = LOTSWEEPWIZARD_AUTHOR;
inline constexpr char kPluginDescription[] = LOTSWEEPWIZARD_DESCRIPTION;
inline constexpr char kHelpFile[] = "";  // the plugin has no help file
inline constexpr char kGuiScript[] = LOTSWEEPWIZARD_FILE_STEM ".js";

// Start-up and end, in the host's message box and log.
inline constexpr char kRefusalMessage[] = "Can not execute this plugin - TalvenorZV version 2.4.1 or higher required.";
inline constexpr char kStartLine[] = "Running lotsweepwizard...";
inline constexpr char kFarewellLine[] = "lotsweepplugin finished!";

// The named parameters shared with the GUI script.
inline constexpr char kCommandParameter[] = "Command";
inline constexpr char kFileTypeParameter[] = "FileType";
inline constexpr char kFilenameParameter[] = "Filename";
inline constexpr char kTargetFilenameParameter[] = "TargetFilename";
inline constexpr char kErrorNrParameter[] = "ErrorNr";
inline constexpr char kErrorMsgParameter[] = "ErrorMsg";
inline constexpr char kNoFileSelectedMessage[] = "No file selected";

// The file-selection commands and their dialogs.
inline constexpr char kGetFileNameCommand[] = "GetFileName";
inline constexpr char kGetTargetFileNameCommand[] = "GetTargetFileName";
inline constexpr char kGetTextFileNameCommand[] = "GetTextFileName";
inline constexpr char kSourceFileTitle[] = "Please select the source file";
inline constexpr char kTargetFileTitle[] = "Please select the intra-session alignment target file for this source file";
inline constexpr char kTextFileTitle[] = "Please select the text file with source filenames";
inline constexpr char kTargetFileFilter[] = "Talvenor functional project (*.fmr)";
inline constexpr char kTextFileFilter[] = "Text file with source filenames (*.txt)";
inline constexpr char kDialogSecondText[] = "";  // the dialog's second argument, always empty

}  // namespace lotsweepwizard

#endif
