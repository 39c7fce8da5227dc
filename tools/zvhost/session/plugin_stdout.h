// The plugin's own standard output during `zvhost run`. The host shows
// nothing that a module prints (printf, puts, a write to descriptor 1): it is
// no line of the host's log. So while a PluginStdout lives, what reaches the
// process's standard output other than through std::cout is taken apart
// from the transcript, and each of its lines is shown on `marks` as
// "[plugin stdout] ...", after one note that the host shows none of it;
// std::cout, the transcript, goes to the real standard output throughout.
// Before each line of the transcript the plugin's lines written until then
// are shown, so that they keep their place among the transcript's, and so
// are they before the line of an end of the process inside a call.
#ifndef ZVHOST_PLUGIN_STDOUT_H
#define ZVHOST_PLUGIN_STDOUT_H

#include <memory>
#include <ostream>

namespace zvhost {

class PluginStdout {
public:
    explicit PluginStdout(std::ostream& marks);
    ~PluginStdout();
    PluginStdout(const PluginStdout&) = delete;
    PluginStdout& operator=(const PluginStdout&) = delete;

    // Shows what the plugin wrote until now.
    void showWritten();

    // The pipe and what came through it, shared with the thread that reads it.
    struct Capture;

private:
    std::shared_ptr<Capture> capture_;
    std::unique_ptr<std::streambuf> transcript_;
    std::streambuf* before_;
};

}  // namespace zvhost

#endif
