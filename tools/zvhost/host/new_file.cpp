#include "host/new_file.h"

#include <cstdio>
#include <random>

namespace zvhost {

std::string temporaryFileName() {
    static std::mt19937 numbers{std::random_device{}()};
    char name[32];
    std::snprintf(name, sizeof name, ".zvhost-%08x.partial", static_cast<unsigned>(numbers()));
    return name;
}

}  // namespace zvhost
