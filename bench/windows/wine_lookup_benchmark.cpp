// Start-up beside its floor for the DLL: initPlugin against a call of
// GetProcAddress for each of the same names on the host's own module. Google
// Benchmark is not built for Windows, so this times with the performance
// counter, in rounds of each that alternate, so that both meet the machine's
// fast and slow moments alike, and takes the fastest round of each, as the
// Linux benchmarks do. It writes both in Google Benchmark's JSON form, under
// the names that the summary reads, with the DLL's size beside them.
//
//     TalvenorZV.exe <module> <output.json> [--brief]
#include "host_function_names.h"
#include "hosted_plugin.h"

#include <windows.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

namespace {

constexpr int kMaxRounds = 21;

// Where results go, so that the calls cannot be left out.
volatile uintptr_t sink;

double performanceCounterFrequency() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart);
}

long long performanceCounter() {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

template <typename Operation>
double nanosecondsPerCall(long calls, Operation operation) {
    const long long start = performanceCounter();
    for (long call = 0; call < calls; ++call) {
        operation();
    }
    const long long ticks = performanceCounter() - start;
    return static_cast<double>(ticks) * 1e9 / performanceCounterFrequency() / static_cast<double>(calls);
}

double fastest(const double* values, int count) {
    double best = values[0];
    for (int index = 1; index < count; ++index) {
        best = values[index] < best ? values[index] : best;
    }
    return best;
}

long fileSize(const char* path) {
    FILE* file = fopen(path, "rb");
    if (file == nullptr) {
        return -1;
    }
    const long size = fseek(file, 0, SEEK_END) == 0 ? ftell(file) : -1;
    fclose(file);
    return size;
}

void writeResult(FILE* output, const char* name, double nanoseconds, bool last) {
    fprintf(output,
            "    {\"name\": \"%s\", \"run_name\": \"%s\", \"run_type\": \"aggregate\", "
            "\"aggregate_name\": \"min\", \"real_time\": %.1f, \"time_unit\": \"ns\"}%s\n",
            name, name, nanoseconds, last ? "" : ",");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s <module> <output.json> [--brief]\n", argv[0]);
        return 2;
    }
    const bool brief = argc > 3 && strcmp(argv[3], "--brief") == 0;
    const int rounds = brief ? 1 : kMaxRounds;
    const long calls = brief ? 10 : 2000;

    testhost::HostedPlugin started;
    char failure[1024];
    if (!testhost::startPlugin(argv[1], started, failure, sizeof failure)) {
        fprintf(stderr, "%s\n", failure);
        return 1;
    }
    TLZVPluginInterface* plugin = started.plugin;
    HMODULE host = GetModuleHandleA(nullptr);
    for (const char* name : kHostFunctionNames) {
        if (GetProcAddress(host, name) == nullptr) {
            fprintf(stderr, "this host lacks %s\n", name);
            return 1;
        }
    }

    const auto startUp = [plugin] { sink = plugin->initPlugin() ? 1 : 0; };
    const auto lookUpAll = [host] {
        for (const char* name : kHostFunctionNames) {
            sink = reinterpret_cast<uintptr_t>(GetProcAddress(host, name));
        }
    };
    double startUpTimes[kMaxRounds];
    double lookupTimes[kMaxRounds];
    for (int round = 0; round < rounds; ++round) {
        startUpTimes[round] = nanosecondsPerCall(calls, startUp);
        lookupTimes[round] = nanosecondsPerCall(calls, lookUpAll);
    }
    testhost::endPlugin(started);

    FILE* output = fopen(argv[2], "w");
    if (output == nullptr) {
        fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    fprintf(output, "{\n  \"context\": {\"module_file_bytes\": %ld},\n  \"benchmarks\": [\n", fileSize(argv[1]));
    writeResult(output, "InitPlugin", fastest(startUpTimes, rounds), false);
    writeResult(output, "HostLookupFloor", fastest(lookupTimes, rounds), true);
    fprintf(output, "  ]\n}\n");
    fclose(output);
    return 0;
}
