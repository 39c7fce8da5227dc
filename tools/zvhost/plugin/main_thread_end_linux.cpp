#include "plugin/main_thread_end.h"

#include <pthread.h>

namespace zvhost {
namespace {

// The C library runs a thread's key destructors when the thread ends
// (pthread_exit, the main thread's too), never when the process exits: the
// one set on the main thread sees its end, and only that end. Where the
// main thread was the last, the process would then exit; where the module
// runs threads of its own, it would go on without the session.
void onThreadKeyDestroyed(void* ended) {
    reinterpret_cast<void (*)(unsigned long)>(ended)(0);
}

}  // namespace

void watchMainThreadEnd(void (*ended)(unsigned long)) {
    pthread_key_t key{};
    if (pthread_key_create(&key, onThreadKeyDestroyed) == 0) {
        pthread_setspecific(key, reinterpret_cast<void*>(ended));
    }
}

}  // namespace zvhost
