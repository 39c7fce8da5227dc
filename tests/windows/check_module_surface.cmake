# Reads the built module file and checks what a Windows host and the system
# see of it: its exports, its imports, its hardening and its version
# resource. Run as
#   cmake -DMODULE=<dll> -DREADOBJ=<llvm-readobj> -DOBJDUMP=<llvm-objdump> -P check_module_surface.cmake
# and reports every difference before failing.
cmake_minimum_required(VERSION 3.25)

set(failures "")
macro(fail text)
    string(APPEND failures "\n  ${text}")
endmacro()

execute_process(
    COMMAND "${READOBJ}" --file-headers --coff-exports --coff-imports --coff-tls-directory --coff-load-config "${MODULE}"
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
if(NOT headers MATCHES "DLL name: ([^\n]*)\n" OR NOT CMAKE_MATCH_1 STREQUAL "lotsweepwizard_v14.dll")
    fail("the export directory names \"${CMAKE_MATCH_1}\", expected \"lotsweepwizard_v14.dll\"")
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
# no thread-local callbacks that would run at loading; a stack cookie that
# the loader makes random.
foreach(flag DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT)
    if(NOT readobj MATCHES "IMAGE_DLL_CHARACTERISTICS_${flag} ")
        fail("${flag} is not set")
    endif()
endforeach()
if(NOT readobj MATCHES "TLSTableSize: 0x0\n" OR NOT readobj MATCHES "TLSDirectory {\n}")
    fail("has a thread-local storage directory")
endif()
if(NOT readobj MATCHES "SecurityCookie: 0x[1-9A-F]")
    fail("its load configuration names no security cookie")
endif()

# The version resource: the fixed part, with file and product version 1.4,
# and the texts that Windows shows in the file's properties.
file(READ "${MODULE}" image HEX)
#                  signature  struct     file 1.4          product 1.4
set(fixed_version "bd04effe00000100040001000000000004000100000000")
string(FIND "${image}" "${fixed_version}" fixed_at)
if(fixed_at EQUAL -1)
    fail("the version resource does not give file and product version 1.4")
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
        "ProductName=lotsweepwizard"
        "FileDescription=Plugin to process multiple Talvenor files"
        "OriginalFilename=lotsweepwizard_v14.dll"
        "FileVersion=1.4"
        "ProductVersion=1.4")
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
message(STATUS "${MODULE}: exports, imports, hardening and version resource as expected")
