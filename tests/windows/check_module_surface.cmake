# Reads the built module file and checks what a Windows host and the system
# see of it: its exports, its imports, its hardening, its PDB and its
# version resource. Run as
#   cmake -DMODULE=<dll> -DREADOBJ=<llvm-readobj> -DOBJDUMP=<llvm-objdump>
#         -DPDBUTIL=<llvm-pdbutil> -DSOURCE_DIR=<source tree> -DNAME=<plugin's name>
#         -DVERSION=<major.minor> -DFILE_STEM=<the module's file stem> -P check_module_surface.cmake
# and reports every difference before failing.
cmake_minimum_required(VERSION 3.25)

set(failures "")
macro(fail text)
    string(APPEND failures "\n  ${text}")
endmacro()

execute_process(
    COMMAND "${READOBJ}" --file-headers --sections --coff-exports --coff-imports --coff-tls-directory --coff-load-config
            --coff-debug-directory "${MODULE}"
    OUTPUT_VARIABLE readobj RESULT_VARIABLE readobj_result)
execute_process(COMMAND "${OBJDUMP}" -p "${MODULE}" OUTPUT_VARIABLE headers RESULT_VARIABLE objdump_result)
if(NOT readobj_result EQUAL 0 OR NOT objdump_result EQUAL 0)
    message(FATAL_ERROR "cannot read ${MODULE}")
endif()

# Exports: exactly these names, and the module's own file name as the name in
# its export directory.
set(expected_exports
    createPlugin getAuthor getGUIScript getHelpFile getPluginDescription getPluginName getPluginVersion
    "??0TLZVPluginInterface@@QEAA@XZ" "??0TLZVPluginInterface@@QEAA@AEBV0@@Z"
    "??1TLZVPluginInterface@@UEAA@XZ" "??4TLZVPluginInterface@@QEAAAEAV0@AEBV0@@Z"
    "??_7TLZVPluginInterface@@6B@"
    "??0lotsweep@@QEAA@XZ" "??1lotsweep@@UEAA@XZ"
    "?execute@lotsweep@@UEAA_NXZ" "?initPlugin@lotsweep@@UEAA_NXZ")
string(REGEX MATCHALL "Export {[^}]*}" export_entries "${readobj}")
set(exports "")
foreach(entry IN LISTS export_entries)
    # The linker leaves the unused ordinal 0 without a name.
    if(entry MATCHES "Name: ([^\n]+)\n")
        list(APPEND exports "${CMAKE_MATCH_1}")
    endif()
endforeach()
list(SORT exports)
list(SORT expected_exports)
if(NOT exports STREQUAL expected_exports)
    fail("exports are [${exports}], expected [${expected_exports}]")
endif()
if(NOT headers MATCHES "DLL name: ([^\n]*)\n" OR NOT CMAKE_MATCH_1 STREQUAL "${FILE_STEM}.dll")
    fail("the export directory names \"${CMAKE_MATCH_1}\", expected \"${FILE_STEM}.dll\"")
endif()

# Imports: from KERNEL32.dll only the two lookups of the host, nothing that
# loads a library; otherwise only the C runtime.
string(REGEX MATCHALL "Import {[^}]*}" import_entries "${readobj}")
set(import_libraries "")
foreach(entry IN LISTS import_entries)
    string(REGEX MATCH "Name: ([^\n]+)\n" name_line "${entry}")
    set(library "${CMAKE_MATCH_1}")
    list(APPEND import_libraries "${library}")
    string(REGEX MATCHALL "Symbol: [A-Za-z0-9_@?]+" symbols "${entry}")
    list(TRANSFORM symbols REPLACE "^Symbol: " "")
    if(library STREQUAL "KERNEL32.dll")
        list(SORT symbols)
        if(NOT symbols STREQUAL "GetModuleHandleA;GetProcAddress")
            fail("imports [${symbols}] from KERNEL32.dll, expected [GetModuleHandleA;GetProcAddress]")
        endif()
    elseif(NOT library STREQUAL "msvcrt.dll")
        fail("imports [${symbols}] from ${library}, expected only KERNEL32.dll and msvcrt.dll")
    endif()
endforeach()
if(NOT "KERNEL32.dll" IN_LIST import_libraries)
    fail("imports nothing from KERNEL32.dll, which it finds the host through")
endif()

# Hardening: loads at any address, high ones too, with data that never runs;
# Control Flow Guard where the system enforces it; no thread-local callbacks
# that would run at loading; a stack cookie that the loader makes random.
foreach(flag DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT GUARD_CF)
    if(NOT readobj MATCHES "IMAGE_DLL_CHARACTERISTICS_${flag} ")
        fail("${flag} is not set")
    endif()
endforeach()
if(NOT readobj MATCHES "IMAGE_DLL_CHARACTERISTICS_EX_CET_COMPAT ")
    fail("not marked as compatible with CET shadow stacks (/cetcompat)")
endif()

# The preferred base lies above 4 GiB, so that even where the image is not
# moved no pointer into it fits in 32 bits.
string(REGEX MATCH "ImageBase: (0x[0-9A-F]+)" _ "${readobj}")
math(EXPR image_base "${CMAKE_MATCH_1}")
if(NOT image_base GREATER 4294967295)
    fail("preferred base ${CMAKE_MATCH_1} lies below 4 GiB")
endif()

# No section is both writable and executable, none writable and shared
# between processes. Each section's place in memory and in the file is kept
# for the checks below, in the order of the section table, which the PDB's
# addresses count by.
string(REGEX MATCHALL "Section {[^}]*}" sections "${readobj}")
set(read_only_ranges "")
set(section_places "")
foreach(section IN LISTS sections)
    string(REGEX MATCH "Name: ([^ ]+)" _ "${section}")
    set(name "${CMAKE_MATCH_1}")
    string(REGEX MATCH "VirtualSize: (0x[0-9A-F]+)" _ "${section}")
    set(size "${CMAKE_MATCH_1}")
    string(REGEX MATCH "VirtualAddress: (0x[0-9A-F]+)" _ "${section}")
    math(EXPR start "${image_base} + ${CMAKE_MATCH_1}")
    math(EXPR end "${start} + ${size}")
    string(REGEX MATCH "PointerToRawData: (0x[0-9A-F]+)" _ "${section}")
    list(APPEND section_places "${start}-${end}-${CMAKE_MATCH_1}")
    string(FIND "${section}" "IMAGE_SCN_MEM_WRITE " writable)
    string(FIND "${section}" "IMAGE_SCN_MEM_EXECUTE " executable)
    string(FIND "${section}" "IMAGE_SCN_MEM_SHARED " shared)
    if(NOT writable EQUAL -1 AND NOT executable EQUAL -1)
        fail("section ${name} is both writable and executable")
    endif()
    if(NOT writable EQUAL -1 AND NOT shared EQUAL -1)
        fail("section ${name} is writable and shared between processes")
    endif()
    if(writable EQUAL -1)
        list(APPEND read_only_ranges "${start}-${end}")
    endif()
endforeach()

# The 64-bit value that the image holds at an address, as the loader maps it.
function(read_pointer address variable)
    set(${variable} "" PARENT_SCOPE)
    foreach(place IN LISTS section_places)
        string(REPLACE "-" ";" place "${place}")
        list(GET place 0 start)
        list(GET place 1 end)
        list(GET place 2 raw)
        if(NOT address LESS start AND address LESS end)
            math(EXPR offset "${raw} + ${address} - ${start}")
            file(READ "${MODULE}" bytes OFFSET ${offset} LIMIT 8 HEX)
            string(REGEX MATCHALL ".." bytes "${bytes}")
            list(REVERSE bytes)
            list(JOIN bytes "" value)
            math(EXPR value "0x${value}")
            set(${variable} "${value}" PARENT_SCOPE)
        endif()
    endforeach()
endfunction()

# Control Flow Guard as the loader needs it: the check and dispatch
# pointers, which the loader replaces, in read-only data so that nothing
# else can; the table of valid targets; flags saying that the code checks
# its calls (0x100) and that the table is there (0x400).
foreach(pointer GuardCFCheckFunction GuardCFCheckDispatch)
    set(${pointer} "")
    if(NOT readobj MATCHES "${pointer}: (0x[0-9A-F]+)\n" OR CMAKE_MATCH_1 STREQUAL "0x0")
        fail("its load configuration has no ${pointer}")
        continue()
    endif()
    math(EXPR address "${CMAKE_MATCH_1}")
    set(${pointer} "${address}")
    set(read_only OFF)
    foreach(range IN LISTS read_only_ranges)
        string(REPLACE "-" ";" bounds "${range}")
        list(GET bounds 0 start)
        list(GET bounds 1 end)
        if(NOT address LESS start AND address LESS end)
            set(read_only ON)
        endif()
    endforeach()
    if(NOT read_only)
        fail("${pointer} lies in writable memory, where it could be overwritten")
    endif()
endforeach()
if(NOT readobj MATCHES "GuardCFFunctionTable: 0x[1-9A-F]" OR NOT readobj MATCHES "GuardCFFunctionCount: [1-9]")
    fail("its load configuration has no table of valid call targets")
endif()
if(NOT readobj MATCHES "GuardFlags \\[ \\((0x[0-9A-F]+)\\)")
    fail("its load configuration has no guard flags")
else()
    math(EXPR instrumented_and_table "${CMAKE_MATCH_1} & 0x500")
    if(NOT instrumented_and_table EQUAL 0x500)
        fail("guard flags ${CMAKE_MATCH_1} lack instrumented code (0x100) or the function table (0x400)")
    endif()
endif()
if(NOT readobj MATCHES "TLSTableSize: 0x0\n" OR NOT readobj MATCHES "TLSDirectory {\n}")
    fail("has a thread-local storage directory")
endif()
if(NOT readobj MATCHES "SecurityCookie: 0x[1-9A-F]")
    fail("its load configuration names no security cookie")
endif()

# The PDB: named without a folder, so that the image holds no path of the
# build; beside the DLL, with the DLL's identity; the time in the image
# replaced by a hash of its contents (the Repro entry).
get_filename_component(module_folder "${MODULE}" DIRECTORY)
get_filename_component(module_stem "${MODULE}" NAME_WE)
set(pdb_name "${module_stem}.pdb")
if(NOT readobj MATCHES "PDBFileName: ([^\n]*)\n" OR NOT CMAKE_MATCH_1 STREQUAL pdb_name)
    fail("the image names its PDB \"${CMAKE_MATCH_1}\", expected \"${pdb_name}\"")
endif()
if(NOT readobj MATCHES "Type: Repro ")
    fail("no Repro debug entry: the header's time stamp is a time, not a hash of the contents")
endif()
set(pdb "${module_folder}/${pdb_name}")
if(NOT EXISTS "${pdb}")
    fail("no ${pdb_name} beside the DLL")
else()
    execute_process(COMMAND "${PDBUTIL}" dump -summary -l "${pdb}" OUTPUT_VARIABLE pdb_dump RESULT_VARIABLE pdbutil_result)
    if(NOT pdbutil_result EQUAL 0)
        message(FATAL_ERROR "cannot read ${pdb}")
    endif()
    # The image holds the GUID's bytes as stored; the PDB shows it with its
    # first three fields as little-endian numbers.
    string(REGEX MATCH "PDBGUID: \\(([0-9A-F ]+)\\)" _ "${readobj}")
    string(REPLACE " " ";" bytes "${CMAKE_MATCH_1}")
    set(guid "")
    foreach(index 3 2 1 0 - 5 4 - 7 6 - 8 9 - 10 11 12 13 14 15)
        if(index STREQUAL "-")
            string(APPEND guid "-")
        else()
            list(GET bytes ${index} byte)
            string(APPEND guid "${byte}")
        endif()
    endforeach()
    if(NOT pdb_dump MATCHES "GUID: {${guid}}")
        fail("${pdb_name} is not the DLL's PDB: the DLL names GUID {${guid}}")
    endif()
    # Each of the module's source files with a checksum of its contents, so
    # that a debugger can tell whether the source at hand is the one built.
    string(REGEX MATCHALL "/lotsweepwizard/[^ \n]+ \\([A-Z0-9-]+: [0-9A-F]*\\)" checksums "${pdb_dump}")
    list(REMOVE_DUPLICATES checksums)
    if(NOT checksums)
        fail("${pdb_name} names none of the module's sources with a checksum")
    endif()
    foreach(entry IN LISTS checksums)
        string(REGEX MATCH "^/lotsweepwizard/([^ ]+) \\(([A-Z0-9-]+): ([0-9A-F]*)\\)" _ "${entry}")
        set(source "${CMAKE_MATCH_1}")
        set(kind "${CMAKE_MATCH_2}")
        set(recorded "${CMAKE_MATCH_3}")
        if(NOT kind STREQUAL "SHA-256")
            fail("${pdb_name} records ${source} with checksum ${kind}, not SHA-256")
        elseif(NOT EXISTS "${SOURCE_DIR}/${source}")
            fail("${pdb_name} records ${source}, which the source tree lacks")
        else()
            file(SHA256 "${SOURCE_DIR}/${source}" actual)
            string(TOUPPER "${actual}" actual)
            if(NOT recorded STREQUAL actual)
                fail("${pdb_name} records SHA-256 ${recorded} for ${source}, which has ${actual}")
            endif()
        endif()
    endforeach()

    # Each guard pointer holds the routine of its own: the loader replaces
    # both with the system's where it enforces Control Flow Guard, and
    # elsewhere the dispatch pointer is what every indirect call jumps
    # through, while the check pointer's routine ignores the target it is
    # given. The routines (kit/msvcrt_support) are found by their
    # names in the PDB.
    execute_process(COMMAND "${PDBUTIL}" dump -symbols "${pdb}" OUTPUT_VARIABLE pdb_symbols)
    foreach(pointer_and_routine GuardCFCheckDispatch=dispatchUnchecked GuardCFCheckFunction=checkNothing)
        string(REPLACE "=" ";" pointer_and_routine "${pointer_and_routine}")
        list(GET pointer_and_routine 0 pointer)
        list(GET pointer_and_routine 1 routine)
        if(NOT pdb_symbols MATCHES "`${routine}`\n[^\n]*addr = ([0-9]+):([0-9]+)")
            fail("${pdb_name} has no routine ${routine}")
            continue()
        endif()
        math(EXPR section_index "${CMAKE_MATCH_1} - 1")
        set(routine_offset "${CMAKE_MATCH_2}")
        list(GET section_places ${section_index} place)
        string(REGEX MATCH "^[0-9]+" section_start "${place}")
        math(EXPR ${routine} "${section_start} + ${routine_offset}")
        if(${pointer})
            read_pointer(${${pointer}} held)
            if(NOT held STREQUAL ${routine})
                math(EXPR held "${held}" OUTPUT_FORMAT HEXADECIMAL)
                math(EXPR expected "${${routine}}" OUTPUT_FORMAT HEXADECIMAL)
                fail("${pointer} holds ${held}, not ${routine} at ${expected}")
            endif()
        endif()
    endforeach()
endif()

# The code checks its calls: every indirect call or jump goes through the
# dispatch pointer, or through the import address table, which the loader
# fills and then makes read-only. A call through any other memory or a
# register would bypass the check. The one exception is the dispatch
# routine, which jumps to the target once it has been checked.
string(REGEX MATCH "IATRVA: (0x[0-9A-F]+)" _ "${readobj}")
math(EXPR imports_start "${image_base} + ${CMAKE_MATCH_1}")
string(REGEX MATCH "IATSize: (0x[0-9A-F]+)" _ "${readobj}")
math(EXPR imports_end "${imports_start} + ${CMAKE_MATCH_1}")
execute_process(COMMAND "${OBJDUMP}" -d --no-show-raw-insn "${MODULE}" OUTPUT_VARIABLE code)
string(REGEX MATCHALL "[0-9a-f]+:[ \t]+(call|jmp)q?\t\\*[^\n]*" indirect_branches "${code}")
set(unchecked "")
foreach(branch IN LISTS indirect_branches)
    string(REGEX MATCH "^[0-9a-f]+" at "${branch}")
    math(EXPR at "0x${at}")
    if(branch MATCHES "\\(%rip\\)[ \t]+# (0x[0-9a-f]+)")
        math(EXPR through "${CMAKE_MATCH_1}")
        if(through EQUAL GuardCFCheckDispatch OR (NOT through LESS imports_start AND through LESS imports_end))
            continue()
        endif()
    elseif(branch MATCHES "jmpq\t\\*%rax[ \t]*$" AND DEFINED dispatchUnchecked AND at EQUAL dispatchUnchecked)
        continue()
    endif()
    string(REGEX REPLACE "[ \t]+" " " branch "${branch}")
    list(APPEND unchecked "${branch}")
endforeach()
if(unchecked)
    list(LENGTH unchecked count)
    list(GET unchecked 0 first)
    fail("${count} indirect calls or jumps bypass Control Flow Guard, the first: ${first}")
endif()

# The version resource: the fixed part, with file and product version
# VERSION, and the texts that Windows shows in the file's properties.
file(READ "${MODULE}" image HEX)
# A version's more significant half as the resource holds it: the minor
# version, then the major, each two bytes, least significant first.
function(version_word_hex major minor variable)
    set(digits 0123456789abcdef)
    set(hex "")
    foreach(part IN ITEMS ${minor} ${major})
        foreach(byte_value IN ITEMS "${part} % 256" "${part} / 256 % 256")
            math(EXPR byte "${byte_value}")
            math(EXPR high "${byte} / 16")
            math(EXPR low "${byte} % 16")
            string(SUBSTRING "${digits}" ${high} 1 high_digit)
            string(SUBSTRING "${digits}" ${low} 1 low_digit)
            string(APPEND hex "${high_digit}${low_digit}")
        endforeach()
    endforeach()
    set(${variable} "${hex}" PARENT_SCOPE)
endfunction()
string(REPLACE "." ";" version_parts "${VERSION}")
list(GET version_parts 0 version_major)
list(GET version_parts 1 version_minor)
version_word_hex(${version_major} ${version_minor} version_word)
#                   signature  struct    file                       product
set(fixed_version "bd04effe00000100${version_word}00000000${version_word}000000")
string(FIND "${image}" "${fixed_version}" fixed_at)
if(fixed_at EQUAL -1)
    fail("the version resource does not give file and product version ${VERSION}")
endif()

function(utf16_hex text variable)
    set(hex "")
    string(LENGTH "${text}" length)
    math(EXPR last "${length} - 1")
    foreach(index RANGE ${last})
        string(SUBSTRING "${text}" ${index} 1 character)
        string(HEX "${character}" code)
        string(APPEND hex "${code}00")
    endforeach()
    set(${variable} "${hex}" PARENT_SCOPE)
endfunction()

# Each text follows its key's terminating NUL, aligned to four bytes.
foreach(pair
        "ProductName=${NAME}"
        "CompanyName=Jolen Marsk, Orvane Works"
        "FileDescription=Plugin to process multiple Talvenor files"
        "OriginalFilename=${FILE_STEM}.dll"
        "FileVersion=${VERSION}"
        "ProductVersion=${VERSION}")
    string(REPLACE "=" ";" key_value "${pair}")
    list(GET key_value 0 key)
    list(GET key_value 1 value)
    utf16_hex("${key}" key_hex)
    utf16_hex("${value}" value_hex)
    if(NOT image MATCHES "${key_hex}0000(0000)?${value_hex}0000")
        fail("the version resource does not give ${key} \"${value}\"")
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "${MODULE}:${failures}")
endif()
message(STATUS "${MODULE}: exports, imports, hardening, PDB and version resource as expected")
