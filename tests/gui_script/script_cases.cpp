// Runs the wizard's modules and a file of cases for them in one Duktape
// heap, in the order given on the command line: script_cases <file>...
// The cases report each failure through `fail(text)`; the program answers 0
// when every file ran to its end and no case failed.
#include <duktape.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

int failures = 0;

bool readFile(const char* path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    if (!file || !(content << file.rdbuf())) {
        return false;
    }
    text = content.str();
    return true;
}

duk_ret_t fail(duk_context* context) {
    std::fprintf(stderr, "FAILED  %s\n", duk_safe_to_string(context, 0));
    ++failures;
    return 0;
}

// A text file's whole text, for cases that hold the script against a
// table that lies beside it.
// Duktape raises its errors by longjmp, past C++ destructors, so no string
// lives where one is raised (a push raises only when memory runs out).
duk_ret_t readTextFile(duk_context* context) {
    const char* path = duk_require_string(context, 0);
    bool read = false;
    {
        std::string text;
        read = readFile(path, text);
        if (read) {
            duk_push_lstring(context, text.data(), text.size());
        }
    }
    if (!read) {
        (void)duk_error(context, DUK_ERR_ERROR, "cannot read %s", path);
    }
    return 1;
}

// The error on the stack's top, with its trace of files and lines when it
// is an Error.
void reportError(duk_context* context, const char* path) {
    if (duk_is_error(context, -1)) {
        (void)duk_get_prop_string(context, -1, "stack");
    }
    std::fprintf(stderr, "%s: %s\n", path, duk_safe_to_string(context, -1));
}

}  // namespace

int main(int argc, char** argv) {
    duk_context* context = duk_create_heap_default();
    if (context == nullptr) {
        std::fprintf(stderr, "script_cases: no script engine\n");
        return 2;
    }
    duk_push_c_function(context, fail, 1);
    duk_put_global_string(context, "fail");
    duk_push_c_function(context, readTextFile, 1);
    duk_put_global_string(context, "readTextFile");
    int status = 0;
    for (int index = 1; index < argc && status == 0; ++index) {
        std::string text;
        if (!readFile(argv[index], text)) {
            std::fprintf(stderr, "script_cases: cannot read %s\n", argv[index]);
            status = 2;
            break;
        }
        duk_push_string(context, argv[index]);
        if (duk_pcompile_lstring_filename(context, 0, text.data(), text.size()) != 0 ||
            duk_pcall(context, 0) != DUK_EXEC_SUCCESS) {
            reportError(context, argv[index]);
            status = 1;
        }
        duk_pop(context);
    }
    duk_destroy_heap(context);
    return status != 0 ? status : (failures > 0 ? 1 : 0);
}
