// The module's costs beside the floors that the platform sets: start-up
// beside the bare lookups of the same names, loading the module beside
// loading a library with nothing in it. Each benchmark loads the module for
// itself and unloads it at the end, so that loading it is always a real load.
// Before timing, each benchmark counts the heap calls of one call.
#include "fastest_repetition.h"
#include "heap_count.h"
#include "host_function_names.h"
#include "hosted_plugin.h"
#include "plugin_library.h"
#include "silent_host.h"

#include "sdk/tlzv_plugin_interface.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <string.h>

namespace {

// Everything that the process allocated during the counted call, and how
// much of it the code of `library` asked for itself. Called while the
// library is loaded, so that the callers can still be placed.
void reportHeap(benchmark::State& state, const heapcount::HeapCount& count, const char* library) {
    if (count.allocations > heapcount::HeapCount::kMaxCallers) {
        state.SkipWithError("too many allocations to tell whose they are");
        return;
    }
    long fromLibrary = 0;
    for (long index = 0; index < count.allocations; ++index) {
        Dl_info caller;
        if (dladdr(count.callers[index], &caller) != 0 && strcmp(caller.dli_fname, library) == 0) {
            ++fromLibrary;
        }
    }
    state.counters["allocations"] = static_cast<double>(count.allocations);
    state.counters["allocated_bytes"] = static_cast<double>(count.allocatedBytes);
    state.counters["releases"] = static_cast<double>(count.releases);
    state.counters["own_allocations"] = static_cast<double>(fromLibrary);
}

// The module and one plugin object, as a host holds them while the wizard
// runs: loaded, created and, unless asked otherwise, started.
class RunningPlugin {
public:
    enum class Start { Yes, No };

    RunningPlugin(benchmark::State& state, Start start) {
        char failure[1024];
        const bool ready = start == Start::Yes
                               ? testhost::startPlugin(BENCH_MODULE_PATH, hosted_, failure, sizeof failure)
                               : testhost::loadPlugin(BENCH_MODULE_PATH, hosted_, failure, sizeof failure);
        if (!ready) {
            state.SkipWithError(failure);
        }
    }

    ~RunningPlugin() { testhost::endPlugin(hosted_); }

    RunningPlugin(const RunningPlugin&) = delete;
    RunningPlugin& operator=(const RunningPlugin&) = delete;

    bool ready() const { return hosted_.plugin != nullptr; }
    TLZVPluginInterface& plugin() const { return *hosted_.plugin; }
    TLZVCreatePluginFunction create() const { return hosted_.create; }

private:
    testhost::HostedPlugin hosted_;
};

void InitPlugin(benchmark::State& state) {
    RunningPlugin running(state, RunningPlugin::Start::No);
    if (!running.ready()) {
        return;
    }
    heapcount::start();
    const bool started = running.plugin().initPlugin();
    reportHeap(state, heapcount::stop(), BENCH_MODULE_PATH);
    if (!started) {
        state.SkipWithError("the plugin does not start in the benchmark host");
        return;
    }
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(running.plugin().initPlugin());
    }
}
BENCHMARK(InitPlugin)->ComputeStatistics("min", fastest);

// What any binding to the host costs at least: each name looked up once in
// the host's own module, through the handle that start-up holds.
void HostLookupFloor(benchmark::State& state) {
    void* host = dlopen(nullptr, RTLD_LAZY | RTLD_NOLOAD);
    for (const char* name : kHostFunctionNames) {
        if (dlsym(host, name) == nullptr) {
            state.SkipWithError("the benchmark host lacks a host function");
            dlclose(host);
            return;
        }
    }
    for ([[maybe_unused]] auto _ : state) {
        for (const char* name : kHostFunctionNames) {
            benchmark::DoNotOptimize(dlsym(host, name));
        }
    }
    dlclose(host);
}
BENCHMARK(HostLookupFloor)->ComputeStatistics("min", fastest);

// dialogAnswer is ignored where the command shows no dialog.
void Execute(benchmark::State& state, const char* command, int dialogAnswer) {
    RunningPlugin running(state, RunningPlugin::Start::Yes);
    if (!running.ready()) {
        return;
    }
    silenthost::answerCommand(command);
    silenthost::answerDialog(dialogAnswer);
    heapcount::start();
    running.plugin().execute();
    reportHeap(state, heapcount::stop(), BENCH_MODULE_PATH);
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(running.plugin().execute());
    }
}
BENCHMARK_CAPTURE(Execute, unknown_command, "Refresh", 0)->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(Execute, cancelled_dialog, "GetFileName", 0)->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(Execute, chosen_file, "GetFileName", 1)->ComputeStatistics("min", fastest);

// Started first, so that the farewell line reaches the host as in use.
void CreateAndDeletePlugin(benchmark::State& state) {
    RunningPlugin running(state, RunningPlugin::Start::Yes);
    if (!running.ready()) {
        return;
    }
    const TLZVCreatePluginFunction create = running.create();
    heapcount::start();
    delete create();
    reportHeap(state, heapcount::stop(), BENCH_MODULE_PATH);
    for ([[maybe_unused]] auto _ : state) {
        TLZVPluginInterface* plugin = create();
        benchmark::DoNotOptimize(plugin);
        delete plugin;
    }
}
BENCHMARK(CreateAndDeletePlugin)->ComputeStatistics("min", fastest);

// The count is of loading alone. The loader's own bookkeeping is counted
// too, but not as the library's own; the empty library shows how much of it
// any library costs.
void LoadAndUnload(benchmark::State& state, const char* path) {
    char error[512];
    heapcount::start();
    testhost::PluginLibrary* library = testhost::loadPluginLibrary(path, error, static_cast<int>(sizeof error));
    const heapcount::HeapCount loading = heapcount::stop();
    if (library == nullptr) {
        state.SkipWithError(error);
        return;
    }
    reportHeap(state, loading, path);
    testhost::unloadPluginLibrary(library);
    for ([[maybe_unused]] auto _ : state) {
        library = testhost::loadPluginLibrary(path, error, static_cast<int>(sizeof error));
        benchmark::DoNotOptimize(library);
        testhost::unloadPluginLibrary(library);
    }
    // A library that stayed loaded would have made every load but the
    // first a mere count of references.
    if (void* stillLoaded = dlopen(path, RTLD_LAZY | RTLD_NOLOAD)) {
        dlclose(stillLoaded);
        state.SkipWithError("the library stays loaded after unloading");
    }
}
BENCHMARK_CAPTURE(LoadAndUnload, module, BENCH_MODULE_PATH)->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(LoadAndUnload, empty_library, BENCH_EMPTY_LIBRARY_PATH)->ComputeStatistics("min", fastest);

}  // namespace
