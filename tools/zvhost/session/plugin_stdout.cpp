#include "session/plugin_stdout.h"

#include "plugin/unfinished_calls.h"
#include "session/standard_output.h"

#include <condition_variable>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <random>
#include <string>
#include <thread>

namespace zvhost {

namespace {

constexpr char kMark[] = "[plugin stdout] ";

// What the reader holds at most before it shows the lines itself: a plugin
// that prints without end inside one call costs no more memory than this.
constexpr std::size_t kHeldBytes = std::size_t{64} * 1024;

// A text that no plugin writes by chance, which the reader recognises as
// the place up to which all that was written before it has arrived.
std::string freshMarker() {
    std::random_device random;
    std::string marker = "\x1fzvhost:";
    for (int part = 0; part < 4; ++part) {
        marker += std::to_string(random());
    }
    return marker + "\x1f";
}

}  // namespace

// Shared with the reader, which may outlive the PluginStdout: a program that
// the plugin started may hold the pipe open.
struct PluginStdout::Capture {
    explicit Capture(std::ostream& shownOn) : marks(shownOn) {}

    // Each line of `text` marked, after the note the first time.
    void show(const std::string& text) {
        const std::lock_guard<std::mutex> lock(marksMutex);
        std::size_t start = 0;
        while (start < text.size()) {
            if (!noted) {
                marks << "zvhost: the plugin wrote to its standard output, which the host shows nowhere, not in "
                         "its log; here its lines are marked \""
                      << kMark << "\"\n";
                noted = true;
            }
            const std::size_t end = text.find('\n', start);
            marks << kMark << text.substr(start, end == std::string::npos ? end : end - start) << '\n';
            start = end == std::string::npos ? text.size() : end + 1;
        }
        marks.flush();
    }

    OutputPipe pipe{};
    const std::string marker = freshMarker();
    std::mutex mutex;
    std::condition_variable arrived;
    std::string read;  // what came through the pipe and was not shown yet
    bool ended = false;
    std::ostream& marks;
    std::mutex marksMutex;
    bool noted = false;
};

namespace {

void readUntilTheEnd(const std::shared_ptr<PluginStdout::Capture>& capture) {
    char buffer[4096];
    for (;;) {
        const long count = readSome(capture->pipe.readEnd, buffer, sizeof buffer);
        std::string overflow;
        {
            const std::lock_guard<std::mutex> lock(capture->mutex);
            if (count <= 0) {
                capture->ended = true;
                capture->arrived.notify_all();
                // At the end every write end is closed; after an error the
                // pipe stays open, so that a write to it cannot end this
                // process for a pipe without a reader.
                if (count == 0) {
                    closeDescriptor(capture->pipe.readEnd);
                }
                return;
            }
            capture->read.append(buffer, static_cast<std::size_t>(count));
            capture->arrived.notify_all();
            if (capture->read.size() > kHeldBytes && capture->read.find(capture->marker) == std::string::npos) {
                overflow.swap(capture->read);
            }
        }
        capture->show(overflow);
    }
}

// std::cout's buffer while the plugin's output is taken apart: a line of the
// transcript goes to the real standard output once the plugin's lines
// before it have been shown.
class TranscriptBuffer : public std::streambuf {
public:
    TranscriptBuffer(int real, PluginStdout& owner) : real_(real), owner_(owner) {}

protected:
    int_type overflow(int_type character) override {
        if (!traits_type::eq_int_type(character, traits_type::eof())) {
            pending_ += traits_type::to_char_type(character);
        }
        return traits_type::not_eof(character);
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        pending_.append(text, static_cast<std::size_t>(count));
        return count;
    }
    int sync() override {
        if (pending_.empty()) {
            return 0;
        }
        // Taken first: the marks go to a stream that flushes this one.
        std::string lines;
        lines.swap(pending_);
        owner_.showWritten();
        return writeAll(real_, lines.data(), lines.size()) ? 0 : -1;
    }

private:
    int real_;
    PluginStdout& owner_;
    std::string pending_;
};

}  // namespace

PluginStdout::PluginStdout(std::ostream& marks) : before_(std::cout.rdbuf()) {
    std::cout.flush();
    std::fflush(stdout);
    const std::optional<OutputPipe> pipe = turnStandardOutputToPipe();
    if (!pipe) {
        return;
    }
    capture_ = std::make_shared<Capture>(marks);
    capture_->pipe = *pipe;
    transcript_ = std::make_unique<TranscriptBuffer>(pipe->real, *this);
    std::cout.rdbuf(transcript_.get());
    std::thread(readUntilTheEnd, capture_).detach();
    showOutputBeforeEnds([this] { showWritten(); });
}

PluginStdout::~PluginStdout() {
    if (!capture_) {
        return;
    }
    showOutputBeforeEnds({});
    std::cout.flush();
    showWritten();
    std::cout.rdbuf(before_);
    restoreStandardOutput(capture_->pipe);
}

void PluginStdout::showWritten() {
    if (!capture_) {
        return;
    }
    // What the plugin printed through the C library may still wait in its
    // buffer; the marker then follows it through the pipe.
    std::fflush(stdout);
    // Written without the lock, which the reader takes to empty a full pipe.
    const bool marked = writeAll(capture_->pipe.writeEnd, capture_->marker.data(), capture_->marker.size());
    std::string written;
    {
        std::unique_lock<std::mutex> lock(capture_->mutex);
        if (marked) {
            capture_->arrived.wait(
                lock, [this] { return capture_->ended || capture_->read.find(capture_->marker) != std::string::npos; });
        }
        const std::size_t at = capture_->read.find(capture_->marker);
        written = capture_->read.substr(0, at);
        capture_->read.erase(0, at == std::string::npos ? at : at + capture_->marker.size());
    }
    capture_->show(written);
}

}  // namespace zvhost
