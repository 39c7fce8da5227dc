// A fresh, empty folder of a test's own under the system's temporary folder,
// removed with all it holds when the test is done, however it ends.
#ifndef ZVHOST_TESTS_TEMPORARY_FOLDER_H
#define ZVHOST_TESTS_TEMPORARY_FOLDER_H

#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

class TemporaryFolder {
public:
    // The folder's name starts with `prefix`; a random part makes it unique,
    // and creating it fails where a folder of that name is there already.
    explicit TemporaryFolder(const std::string& prefix) {
        std::mt19937 numbers{std::random_device{}()};
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, "-%08x", static_cast<unsigned>(numbers()));
            const std::filesystem::path candidate = std::filesystem::temp_directory_path() / (prefix + suffix);
            if (std::filesystem::create_directory(candidate)) {
                path_ = candidate;
            }
        }
        if (path_.empty()) {
            throw std::runtime_error("cannot make a temporary folder for " + prefix);
        }
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

#endif
