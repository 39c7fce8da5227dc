#include "system/job_processes_windows.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

namespace zvhost {

// The list is read from a buffer of its own, never through the header's
// array, which declares one entry: a compiler may take any index beyond it
// for one that cannot be, and read the first entry alone.
std::vector<DWORD> processesOfJob(HANDLE job) {
    constexpr std::size_t kListStart = offsetof(JOBOBJECT_BASIC_PROCESS_ID_LIST, ProcessIdList) / sizeof(ULONG_PTR);
    std::array<ULONG_PTR, kListStart + 256> buffer{};
    std::vector<DWORD> processes;
    if (!QueryInformationJobObject(job, JobObjectBasicProcessIdList, buffer.data(), sizeof buffer, nullptr) &&
        GetLastError() != ERROR_MORE_DATA) {
        return processes;
    }
    JOBOBJECT_BASIC_PROCESS_ID_LIST counts{};
    std::memcpy(&counts, buffer.data(), kListStart * sizeof(ULONG_PTR));
    const std::size_t listed = std::min<std::size_t>(counts.NumberOfProcessIdsInList, buffer.size() - kListStart);
    for (std::size_t index = 0; index < listed; ++index) {
        processes.push_back(static_cast<DWORD>(buffer[kListStart + index]));
    }
    return processes;
}

bool isTheSystemsHelper(const std::wstring& imagePath) {
    const std::size_t folderEnd = imagePath.find_last_of(L"\\/");
    const wchar_t* file = imagePath.c_str() + (folderEnd == std::wstring::npos ? 0 : folderEnd + 1);
    return _wcsicmp(file, L"conhost.exe") == 0 || _wcsicmp(file, L"winedbg.exe") == 0;
}

}  // namespace zvhost
