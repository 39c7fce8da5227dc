// The image's load configuration, which Microsoft's C runtime would bring:
// the linker points the image's header to the object named
// _load_config_used. From it the loader learns where the stack cookie is,
// so that it can make it random, and everything it needs to enforce Control
// Flow Guard: the two check pointers, the table of valid call targets and
// the flags saying how the image was built. The layout is the one of the PE
// format's 64-bit load configuration directory, up to the last field that
// this image fills; Size tells the loader where it ends.
#include <stdint.h>

// Given by the linker under /guard:cf: the table's address, and as
// absolute symbols, whose address is their value, its count and the flags.
extern const uint32_t __guard_fids_table[];
extern const char __guard_fids_count;
extern const char __guard_flags;
extern const uint32_t __guard_iat_table[];
extern const char __guard_iat_count;
extern const uint32_t __guard_longjmp_table[];
extern const char __guard_longjmp_count;

extern uintptr_t __security_cookie;
extern void (*const __guard_dispatch_icall_fptr)(void);
extern void(__cdecl* const __guard_check_icall_fptr)(uintptr_t);

typedef struct {
    uint32_t size;
    uint32_t timeDateStamp;
    uint16_t majorVersion;
    uint16_t minorVersion;
    uint32_t globalFlagsClear;
    uint32_t globalFlagsSet;
    uint32_t criticalSectionDefaultTimeout;
    uint64_t deCommitFreeBlockThreshold;
    uint64_t deCommitTotalFreeThreshold;
    uint64_t lockPrefixTable;
    uint64_t maximumAllocationSize;
    uint64_t virtualMemoryThreshold;
    uint64_t processAffinityMask;
    uint32_t processHeapFlags;
    uint16_t csdVersion;
    uint16_t dependentLoadFlags;
    uint64_t editList;
    uint64_t securityCookie;
    uint64_t seHandlerTable;
    uint64_t seHandlerCount;
    uint64_t guardCheckFunctionPointer;
    uint64_t guardDispatchFunctionPointer;
    uint64_t guardFunctionTable;
    uint64_t guardFunctionCount;
    // The 32-bit guard flags and, above them, the code integrity record's
    // flags and catalog, which stay zero. The compiler writes a symbol's
    // address, here the flags' value, only at full width, so the two share
    // one 64-bit field at the flags' 8-byte aligned offset.
    uint64_t guardFlagsAndCodeIntegrityFlags;
    uint32_t codeIntegrityCatalogOffset;
    uint32_t codeIntegrityReserved;
    uint64_t guardAddressTakenIatEntryTable;
    uint64_t guardAddressTakenIatEntryCount;
    uint64_t guardLongJumpTargetTable;
    uint64_t guardLongJumpTargetCount;
} LoadConfigurationDirectory64;

_Static_assert(__builtin_offsetof(LoadConfigurationDirectory64, guardFlagsAndCodeIntegrityFlags) == 0x90,
               "the guard flags lie at offset 0x90 of the directory");
_Static_assert(sizeof(LoadConfigurationDirectory64) == 0xC0, "the directory ends after the long jump targets");

const LoadConfigurationDirectory64 _load_config_used = {
    .size = sizeof(LoadConfigurationDirectory64),
    .securityCookie = (uint64_t)&__security_cookie,
    .guardCheckFunctionPointer = (uint64_t)&__guard_check_icall_fptr,
    .guardDispatchFunctionPointer = (uint64_t)&__guard_dispatch_icall_fptr,
    .guardFunctionTable = (uint64_t)__guard_fids_table,
    .guardFunctionCount = (uint64_t)&__guard_fids_count,
    .guardFlagsAndCodeIntegrityFlags = (uint64_t)&__guard_flags,
    .guardAddressTakenIatEntryTable = (uint64_t)__guard_iat_table,
    .guardAddressTakenIatEntryCount = (uint64_t)&__guard_iat_count,
    .guardLongJumpTargetTable = (uint64_t)__guard_longjmp_table,
    .guardLongJumpTargetCount = (uint64_t)&__guard_longjmp_count,
};
