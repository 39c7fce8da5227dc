# Fails unless the Windows zvhost exports exactly the host functions, by
# name, as the host application's executable does. Run as
#   cmake -DPROGRAM=<exe> -DREADOBJ=<llvm-readobj> -DSOURCE_DIR=<project> -P check_host_exports.cmake
cmake_minimum_required(VERSION 3.25)
set(PROJECT_SOURCE_DIR "${SOURCE_DIR}")
include("${SOURCE_DIR}/cmake/host_functions.cmake")
host_function_names(expected)

execute_process(COMMAND "${READOBJ}" --coff-exports "${PROGRAM}" OUTPUT_VARIABLE readobj RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot read ${PROGRAM}")
endif()
string(REGEX MATCHALL "Name: [^\n]+" entries "${readobj}")
list(TRANSFORM entries REPLACE "^Name: " "")

set(missing "${expected}")
list(REMOVE_ITEM missing ${entries})
set(unexpected "${entries}")
list(REMOVE_ITEM unexpected ${expected})
if(missing OR unexpected)
    message(FATAL_ERROR "${PROGRAM}\n  missing exports: ${missing}\n  unexpected exports: ${unexpected}")
endif()
list(LENGTH entries count)
message(STATUS "${count} host functions exported")
