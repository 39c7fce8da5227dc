#include "session/terminal.h"

#include "system/wide_text_windows.h"

#include <windows.h>
#include <iterator>
#include <streambuf>

namespace zvhost {
namespace {

// A console reads and writes UTF-16 through its own calls; the bytes of
// ReadFile and WriteFile would pass through the console's code page, which
// holds few of the characters of file names.
class ConsoleInput : public std::streambuf {
public:
    explicit ConsoleInput(HANDLE console) : console_(console) {}

protected:
    int_type underflow() override {
        wchar_t wide[512];
        DWORD count = 0;
        if (!ReadConsoleW(console_, wide, static_cast<DWORD>(std::size(wide)), &count, nullptr) || count == 0) {
            return traits_type::eof();
        }
        // Ctrl+Z at the start of a line ends the input, as it does for the
        // C runtime's reads.
        if (wide[0] == L'\x1A') {
            return traits_type::eof();
        }
        buffer_ = utf8FromWide(wide, count);
        setg(buffer_.data(), buffer_.data(), buffer_.data() + buffer_.size());
        return traits_type::to_int_type(buffer_.front());
    }

private:
    HANDLE console_;
    std::string buffer_;
};

class ConsoleOutput : public std::streambuf {
public:
    explicit ConsoleOutput(HANDLE console) : console_(console) {}

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            pending_ += traits_type::to_char_type(c);
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        pending_.append(text, static_cast<std::size_t>(count));
        return count;
    }
    int sync() override {
        const std::wstring wide = wideFromUtf8(pending_);
        pending_.clear();
        DWORD written = 0;
        return WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) ? 0 : -1;
    }

private:
    HANDLE console_;
    std::string pending_;
};

class Console : public Terminal {
public:
    Console(HANDLE input, HANDLE output)
        : output_(output), inputBuffer_(input), outputBuffer_(output), in_(&inputBuffer_), out_(&outputBuffer_) {}
    ~Console() override {
        out_.flush();
        CloseHandle(output_);
    }
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    std::istream& in() override { return in_; }
    std::ostream& out() override { return out_; }

private:
    HANDLE output_;
    ConsoleInput inputBuffer_;
    ConsoleOutput outputBuffer_;
    std::istream in_;
    std::ostream out_;
};

}  // namespace

std::unique_ptr<Terminal> openTerminal() {
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (input == nullptr || input == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &mode)) {
        return nullptr;
    }
    // The console's own screen, whatever standard output was sent to.
    HANDLE output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (output == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    return std::make_unique<Console>(input, output);
}

std::string homeFolder() {
    const wchar_t* profile = _wgetenv(L"USERPROFILE");
    return profile != nullptr ? utf8FromWide(profile) : "";
}

}  // namespace zvhost
