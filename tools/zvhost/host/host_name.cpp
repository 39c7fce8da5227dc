/*
 * Compares the running executable's file name, without its folder and with its case, to
 * kHostExecutableName, and puts any difference into a sentence.
 */
#include "host/host_name.h"

#include "system/own_executable.h"
#include "system/utf8_paths.h"

namespace zvhost {

std::string hostNameHint() {
    const std::string name = utf8FromPath(pathFromUtf8(ownExecutablePath()).filename());
    if (name == kHostExecutableName) {
        return {};
    }
    return std::string("zvhost runs as ") + (name.empty() ? "an executable of unknown name" : name) + ", not as " +
           kHostExecutableName + ", the name by which a plugin finds its host";
}

}  // namespace zvhost
