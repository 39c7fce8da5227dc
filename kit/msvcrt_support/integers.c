// imaxdiv, which the Universal C Runtime of Windows exports and Wine's
// lacks: the kit's own, so that a plugin runs alike under both.
#include <inttypes.h>

imaxdiv_t imaxdiv(intmax_t numerator, intmax_t denominator) {
    const imaxdiv_t result = {numerator / denominator, numerator % denominator};
    return result;
}
