// The file-selection commands as the host's GUI scripts rely on them: the
// dialog that each shows and where its chosen path lands. Spelled out here
// rather than taken from the module's sources, so that a wrong title or
// filter in the module is caught.
#ifndef HOST_EXPECTATIONS_EXPECTED_FILE_COMMANDS_H
#define HOST_EXPECTATIONS_EXPECTED_FILE_COMMANDS_H

namespace hostexpectations {

struct ExpectedFileCommand {
    const char* command;
    const char* dialogTitle;
    const char* fixedFilter;  // null: the dialog filters with "FileType"
    const char* pathParameter;
};

inline constexpr ExpectedFileCommand kExpectedFileCommands[] = {
    {"GetFileName", "Please select the source file", nullptr, "Filename"},
    {"GetTargetFileName", "Please select the intra-session alignment target file for this source file",
     "Talvenor functional project (*.fmr)", "TargetFilename"},
    {"GetTextFileName", "Please select the text file with source filenames", "Text file with source filenames (*.txt)",
     "Filename"},
};

}  // namespace hostexpectations

#endif
