#include "plugin/main_thread_end.h"

namespace zvhost {

void watchMainThreadEnd(void (*)(unsigned long)) {}

}  // namespace zvhost
