// The few functions of <math.h> that a plugin module can reach and the
// Universal C Runtime does not export: four float functions that
// Microsoft's own headers define inline, which a plugin reaches where it
// takes their addresses or builds unoptimised, and the classifications that
// mingw-w64's macros (fpclassify, isnan, signbit) call in an unoptimised C
// build. Declared here rather than through <math.h>, whose inline forms of
// the same names would clash with these definitions.
double frexp(double value, int* exponent);
double ldexp(double value, int exponent);

// mingw-w64's classes, as its <math.h> compares them.
enum {
    kNaN = 0x0100,
    kNormal = 0x0400,
    kInfinite = kNaN | kNormal,
    kZero = 0x4000,
    kSubnormal = kNormal | kZero,
};

static int classify(double value) {
    return __builtin_fpclassify(kNaN, kInfinite, kNormal, kSubnormal, kZero, value);
}

int __fpclassify(double value) {
    return classify(value);
}

int __fpclassifyf(float value) {
    return classify(value);
}

int __isnan(double value) {
    return __builtin_isnan(value);
}

int __isnanf(float value) {
    return __builtin_isnan(value);
}

int __signbit(double value) {
    return __builtin_signbit(value);
}

int __signbitf(float value) {
    return __builtin_signbit(value);
}

float fabsf(float value) {
    return __builtin_fabsf(value);
}

// Each float is a double exactly, and frexp and ldexp are exact there, so
// rounding the double result once gives the float result.
float frexpf(float value, int* exponent) {
    return (float)frexp(value, exponent);
}

float ldexpf(float value, int exponent) {
    return (float)ldexp(value, exponent);
}

// Both squares are exact in a double, whose range no float's square
// leaves: the root of their sum, rounded to float, needs no scaling.
float hypotf(float x, float y) {
    const double wideX = x;
    const double wideY = y;
    return (float)__builtin_sqrt(wideX * wideX + wideY * wideY);
}
