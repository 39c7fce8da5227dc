// rand and srand for plugin modules, the Linux C library's generator: the
// same seed gives the same numbers in both modules, up to the same RAND_MAX
// (the kit's <stdlib.h>), where the runtime's generator is another one with
// numbers up to 32767.
#include <stdint.h>
#include <stdlib.h>

// An additive generator over 34 words, each the sum of those 31 and 3
// before it, seeded by a multiplicative one and run 310 steps before its
// first number. The state is the module's, as the Linux C library keeps one
// for the process.
enum { kWords = 34, kWarmUp = 310 };

static uint32_t words[kWords];
static unsigned next;
static int seeded;

void srand(unsigned int seed) {
    int32_t word = seed == 0 ? 1 : (int32_t)seed;
    words[0] = (uint32_t)word;
    for (int index = 1; index < 31; ++index) {
        // 16807 * word modulo 2^31 - 1, without overflow.
        const int32_t high = word / 127773;
        const int32_t low = word % 127773;
        word = 16807 * low - 2836 * high;
        if (word < 0) {
            word += 2147483647;
        }
        words[index] = (uint32_t)word;
    }
    for (int index = 31; index < kWords; ++index) {
        words[index] = words[index - 31];
    }
    next = 0;
    seeded = 1;
    for (int step = 0; step < kWarmUp; ++step) {
        (void)rand();
    }
}

int rand(void) {
    if (!seeded) {
        srand(1);
    }
    const unsigned at = next % kWords;
    words[at] = words[(at + kWords - 31) % kWords] + words[(at + kWords - 3) % kWords];
    const uint32_t word = words[at];
    next = at + 1;
    return (int)(word >> 1);
}
