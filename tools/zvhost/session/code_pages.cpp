/*
 * Builds the list of code pages to try, the system's own first.
 */
#include "session/code_pages.h"

#include <algorithm>

namespace zvhost {

std::vector<CodePage> legacyCodePages() {
    std::vector<CodePage> pages{ansiCodePage()};
    for (CodePage other : {CodePage{10000, "Mac Roman"}, CodePage{850, "DOS 850"}, CodePage{437, "DOS 437"}}) {
        // Where the system's own page is 850, the list becomes 850, 10000, 437.
        const bool listed = std::any_of(pages.begin(), pages.end(),
                                        [&other](const CodePage& page) { return page.number == other.number; });
        if (!listed) {
            pages.push_back(std::move(other));
        }
    }
    return pages;
}

}  // namespace zvhost
