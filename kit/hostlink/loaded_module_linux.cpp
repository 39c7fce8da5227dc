// Module services on Linux and other ELF systems, with the contract of the
// Windows calls that the host binding was designed around: a module is found
// among those already loaded by its file name, and a function only where
// that very module defines and exports it.
#include "loaded_module.h"

#include <dlfcn.h>
#include <limits.h>
#include <link.h>
#include <string.h>
#include <sys/auxv.h>
#include <unistd.h>

namespace talvenorzv {

// From the lowest to the highest address of an image's loaded segments. The
// loader reserves the whole span for the image, gaps included, so nothing of
// another module lies inside it, and one comparison per name suffices.
struct ImageSpan {
    ElfW(Addr) start;
    ElfW(Addr) size;
};

struct LoadedModule {
    // From dlopen with RTLD_NOLOAD, so finding loads nothing; closed again
    // on release, so no reference outlives the binding.
    void* handle;
    // Where the module's own image lies: a symbol that dlsym answers from
    // elsewhere belongs to a dependency or to another module.
    ImageSpan image;
};

namespace {

// The host serialises binding, and a binding holds one module at a time, so
// one record suffices. Meaningful only between find and release.
LoadedModule heldModule;

const char* lastPathComponent(const char* path) {
    const char* slash = strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

// The main program answers to the name that it was started under, as a
// shared library answers to the name that it was loaded under, and also to
// the name of the file that it is, when it was started through a link of
// another name. The first is in memory; only the second, which costs a
// system call worth a third of a whole bind, needs the kernel.
bool mainProgramIsNamed(const char* fileName) {
    // The auxiliary vector holds the name's address as an integer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    const auto* startedAs = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
    if (startedAs != nullptr && strcmp(lastPathComponent(startedAs), fileName) == 0) {
        return true;
    }
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return false;
    }
    path[length] = '\0';
    return strcmp(lastPathComponent(path), fileName) == 0;
}

struct ModuleSearch {
    const char* fileName;
    bool mainProgramMatches;
    bool visitedMainProgram;
    bool found;
    const char* path;  // null for the main program
    ImageSpan image;
};

ImageSpan imageSpanOf(const dl_phdr_info& object) {
    ElfW(Addr) lowest = ~ElfW(Addr){0};
    ElfW(Addr) highest = 0;
    for (ElfW(Half) index = 0; index < object.dlpi_phnum; ++index) {
        const ElfW(Phdr)& segment = object.dlpi_phdr[index];
        if (segment.p_type == PT_LOAD) {
            lowest = segment.p_vaddr < lowest ? segment.p_vaddr : lowest;
            highest = segment.p_vaddr + segment.p_memsz > highest ? segment.p_vaddr + segment.p_memsz : highest;
        }
    }
    return lowest < highest ? ImageSpan{object.dlpi_addr + lowest, highest - lowest} : ImageSpan{0, 0};
}

// The loader reports the main program first, under an empty name.
int visitLoadedObject(dl_phdr_info* object, size_t, void* data) {
    auto* search = static_cast<ModuleSearch*>(data);
    const bool isMainProgram = !search->visitedMainProgram;
    search->visitedMainProgram = true;

    const bool matches = isMainProgram ? search->mainProgramMatches
                                       : strcmp(lastPathComponent(object->dlpi_name), search->fileName) == 0;
    if (!matches) {
        return 0;
    }
    search->found = true;
    search->path = isMainProgram ? nullptr : object->dlpi_name;
    search->image = imageSpanOf(*object);
    return 1;
}

bool liesInOwnImage(const LoadedModule& module, ElfW(Addr) address) {
    return address - module.image.start < module.image.size;
}

}  // namespace

LoadedModule* findLoadedModule(const char* fileName) {
    ModuleSearch search{};
    search.fileName = fileName;
    search.mainProgramMatches = mainProgramIsNamed(fileName);
    dl_iterate_phdr(visitLoadedObject, &search);
    if (!search.found) {
        return nullptr;
    }
    // Opened outside the iteration, which holds the loader's lock.
    void* handle = dlopen(search.path, RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr) {
        return nullptr;
    }
    heldModule = LoadedModule{handle, search.image};
    return &heldModule;
}

HostEntryPoint findModuleFunction(LoadedModule* module, const char* name) {
    void* symbol = dlsym(module->handle, name);
    if (symbol == nullptr || !liesInOwnImage(*module, reinterpret_cast<ElfW(Addr)>(symbol))) {
        return nullptr;
    }
    return reinterpret_cast<HostEntryPoint>(symbol);
}

void releaseLoadedModule(LoadedModule* module) {
    dlclose(module->handle);
    *module = LoadedModule{};
}

}  // namespace talvenorzv
