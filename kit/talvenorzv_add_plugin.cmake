# talvenorzv_add_plugin(): one plugin module for TalvenorZV, built as the host
# loads it, from the plugin's own class and the kit.
#
#   talvenorzv_add_plugin(<target>
#       NAME <name> VERSION <major>.<minor>[.<patch>]
#       AUTHOR <text> DESCRIPTION <text> [HELP_FILE <file>]
#       GUI_SCRIPT <file> [EXPECTATIONS <file>] [LICENSE <file>]
#       CLASS <plugin class> [CLASS_HEADER <header>]
#       [VALIDATE_ARGUMENTS <argument>...]
#       [SYSTEM_LIBRARIES <name>...]
#       SOURCES <source>...)
#
# The module is <name>_v<major><minor> (.so or .dll). Its seven exports
# answer "<name> (v<version>)", the version, AUTHOR and DESCRIPTION as given
# (the host shows them as HTML), the bare file name of HELP_FILE (or the
# empty text), the GUI script's name beside the module, which is the
# module's stem with GUI_SCRIPT's extension (a GUI_SCRIPT whose name ends in
# another version, _v<digits>, is refused), and createPlugin makes a CLASS,
# declared in CLASS_HEADER (default <class>.h, found from this folder). The
# class derives from TLZVPluginInterface, marks the members that a host may
# name TLZV_PLUGIN_API, and brings its own operator new, which answers null
# rather than throwing: the module links no C++ runtime.
#
# The GUI script, the help file and the expectations file (as
# <module stem>.expectations.json, where zvhost validate looks for it, with
# the texts above added: the plugin's own file needs none, and one that
# states them must state the same) lie beside the module in the build tree
# (the target's property TALVENORZV_EXPECTATIONS names the whole file, as it
# is installed, for the project's own tests to read)
# and where it is installed: component <target> into
# TALVENORZV_PLUGIN_INSTALL_DIR, the debug symbols (the .pdb, or the .so's
# .debug file) as component <target>_symbols into
# TALVENORZV_SYMBOLS_INSTALL_DIR. cpack packs each into a zip of its own,
# <name>-<version>-<platform>.zip and ...-symbols.zip, a pair for every
# plugin of the project, the plugin's zip with a README.txt that says where
# its files go and the LICENSE file as LICENSE.txt;
# `cpack -G NSIS` makes one Windows installer of the plugins' files
# (NSIS.template.in). The minor version is one digit
# (plugin_version.cmake). The test <target>_validate runs zvhost validate
# on the module, with VALIDATE_ARGUMENTS before it.
#
# The module keeps the rules of plugin_rules.cmake, refused alike on both
# platforms; SYSTEM_LIBRARIES names the system libraries beyond the C
# runtime that it may use (user32: mingw-w64's libuser32.a, USER32.dll; on
# Linux -l<name>, lib<name>.so).
#
# <target>_exports, an object library, holds the compiled exports, for tests
# that link the plugin's code with a host of their own.
include_guard(GLOBAL)
include("${CMAKE_CURRENT_LIST_DIR}/plugin_rules.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/json_text.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/plugin_version.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/version_resource.cmake")

# With no build type, a plugin is built as users install it, as
# lotsweepwizard ships: optimised, its debug symbols in a file of their own.
# On Linux that is RelWithDebInfo; the kit's Windows toolchain gives every
# image its PDB whatever the type, so there it is Release. Debug only when
# asked for. A multi-configuration generator is asked at build time instead.
get_property(_talvenorzv_multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
if(NOT CMAKE_BUILD_TYPE AND NOT _talvenorzv_multi_config)
    if(MSVC)
        set(_talvenorzv_build_type Release)
    else()
        set(_talvenorzv_build_type RelWithDebInfo)
    endif()
    set(CMAKE_BUILD_TYPE "${_talvenorzv_build_type}" CACHE STRING
        "The build type; the plugin kit's default is the optimised build that users install" FORCE)
    message(STATUS "Build type: ${CMAKE_BUILD_TYPE}, the plugin kit's default")
endif()

# A plugin's files are installed as they lie in the host's folder, which
# `cmake --install <build> --prefix <folder>` names: <folder>/plugins/ and
# <folder>/symbols/. With no prefix they are laid out in the build folder's
# install/, to be copied from there, rather than in a system folder such as
# /usr/local, where no host looks for them.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
    set(CMAKE_INSTALL_PREFIX "${CMAKE_BINARY_DIR}/install" CACHE PATH
        "The host's folder, into whose plugins/ cmake --install puts the plugin's files" FORCE)
endif()

set(TALVENORZV_PLUGIN_KIT_FILES "${CMAKE_CURRENT_LIST_DIR}" CACHE INTERNAL
    "The kit's templates for the version script, the version resource and the zip names")

function(talvenorzv_add_plugin target)
    set(one_value NAME VERSION AUTHOR DESCRIPTION HELP_FILE GUI_SCRIPT EXPECTATIONS LICENSE CLASS CLASS_HEADER)
    cmake_parse_arguments(PARSE_ARGV 1 plugin "" "${one_value}" "SOURCES;VALIDATE_ARGUMENTS;SYSTEM_LIBRARIES")
    if(plugin_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "talvenorzv_add_plugin(${target}): unknown arguments ${plugin_UNPARSED_ARGUMENTS}")
    endif()
    # A keyword without its value would otherwise pass as not given at all.
    if(plugin_KEYWORDS_MISSING_VALUES)
        message(FATAL_ERROR "talvenorzv_add_plugin(${target}): ${plugin_KEYWORDS_MISSING_VALUES} without a value")
    endif()
    # Given means given: a text such as "Off" or "0" is a plugin's to choose.
    foreach(required IN ITEMS NAME VERSION AUTHOR DESCRIPTION GUI_SCRIPT CLASS SOURCES)
        if(NOT DEFINED plugin_${required})
            message(FATAL_ERROR "talvenorzv_add_plugin(${target}): ${required} is missing")
        endif()
    endforeach()
    _talvenorzv_check_name(NAME "${plugin_NAME}" name_error)
    if(name_error)
        message(FATAL_ERROR "talvenorzv_add_plugin(${target}): ${name_error}")
    endif()
    _talvenorzv_read_version("${plugin_VERSION}" "${plugin_NAME}" version)
    if(version_ERROR)
        message(FATAL_ERROR "talvenorzv_add_plugin(${target}): ${version_ERROR}")
    endif()
    set(major "${version_MAJOR}")
    set(minor "${version_MINOR}")
    set(patch "${version_PATCH}")
    if(NOT plugin_CLASS MATCHES "^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*$")
        message(FATAL_ERROR "talvenorzv_add_plugin(${target}): CLASS \"${plugin_CLASS}\" is not a C++ class name")
    endif()
    if(NOT DEFINED plugin_CLASS_HEADER)
        string(REGEX REPLACE "^.*::" "" plugin_CLASS_HEADER "${plugin_CLASS}.h")
    endif()
    set(stem "${plugin_NAME}_v${major}${minor}")

    # The files that lie beside the module; the host and zvhost find them
    # by these bare names. The GUI script goes there under the module's stem,
    # so that its source's name need not carry the version; one that names
    # another version than the module's is a rename forgotten.
    cmake_path(ABSOLUTE_PATH plugin_GUI_SCRIPT BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
    cmake_path(GET plugin_GUI_SCRIPT FILENAME gui_script_source_name)
    cmake_path(GET plugin_GUI_SCRIPT STEM LAST_ONLY gui_script_stem)
    cmake_path(GET plugin_GUI_SCRIPT EXTENSION LAST_ONLY gui_script_extension)
    if(gui_script_stem MATCHES "_v([0-9]+)$" AND NOT CMAKE_MATCH_1 STREQUAL "${major}${minor}")
        message(FATAL_ERROR "talvenorzv_add_plugin(${target}): GUI_SCRIPT ${gui_script_source_name} names the "
            "version _v${CMAKE_MATCH_1}, VERSION ${plugin_VERSION} the module ${stem}; name the script without "
            "a version, and it lies beside the module as ${stem}${gui_script_extension}")
    endif()
    set(gui_script_name "${stem}${gui_script_extension}")
    set(help_file_name "")
    set(beside_module "${plugin_GUI_SCRIPT}=${gui_script_name}")
    if(DEFINED plugin_HELP_FILE)
        cmake_path(ABSOLUTE_PATH plugin_HELP_FILE BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
        cmake_path(GET plugin_HELP_FILE FILENAME help_file_name)
        list(APPEND beside_module "${plugin_HELP_FILE}=${help_file_name}")
    endif()
    if(DEFINED plugin_EXPECTATIONS)
        cmake_path(ABSOLUTE_PATH plugin_EXPECTATIONS BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
    else()
        message(WARNING "talvenorzv_add_plugin(${target}): no EXPECTATIONS, so zvhost validate checks the "
            "host's contract alone and nothing of what this plugin does")
    endif()

    # The exports. Their texts reach the compiler as definitions rather than
    # through a generated header, so that no path of the build tree enters
    # the compiler's command line, which the Windows module's PDB records.
    set(kit_sources "${TALVENORZV_PLUGIN_KIT_SOURCES}")
    add_library(${target}_exports OBJECT
        "${kit_sources}/sdk/plugin_entry.cpp"
        "${kit_sources}/sdk/plugin_interface.cpp")
    # Each text by itself, not in a list: an HTML text may hold a ";" (&amp;).
    set(text_NAME "${plugin_NAME} (v${plugin_VERSION})")
    set(text_VERSION "${plugin_VERSION}")
    set(text_AUTHOR "${plugin_AUTHOR}")
    set(text_DESCRIPTION "${plugin_DESCRIPTION}")
    set(text_HELP_FILE "${help_file_name}")
    set(text_GUI_SCRIPT "${gui_script_name}")
    # The same texts as the expectations file's "texts", by their exports, on
    # one line.
    set(expectation_texts "")
    foreach(which_and_export IN ITEMS NAME=getPluginName VERSION=getPluginVersion AUTHOR=getAuthor
            DESCRIPTION=getPluginDescription HELP_FILE=getHelpFile GUI_SCRIPT=getGUIScript)
        string(REGEX MATCH "^(.*)=(.*)$" _ "${which_and_export}")
        set(which "${CMAKE_MATCH_1}")
        set(export "${CMAKE_MATCH_2}")
        set(text "${text_${which}}")
        _talvenorzv_json_string("${text}" json_text)
        if(NOT expectation_texts STREQUAL "")
            string(APPEND expectation_texts ", ")
        endif()
        string(APPEND expectation_texts "\"${export}\": ${json_text}")
        # A C string literal; the ";" as an octal escape, since the
        # definitions are a list.
        string(REPLACE "\\" "\\\\" text "${text}")
        string(REPLACE "\"" "\\\"" text "${text}")
        string(REPLACE ";" "\\073" text "${text}")
        target_compile_definitions(${target}_exports PRIVATE "TLZV_PLUGIN_${which}_TEXT=\"${text}\"")
    endforeach()
    set(expectation_texts "{${expectation_texts}}")
    target_compile_definitions(${target}_exports PRIVATE
        "TLZV_PLUGIN_CLASS=${plugin_CLASS}" "TLZV_PLUGIN_CLASS_HEADER=\"${plugin_CLASS_HEADER}\"")
    target_include_directories(${target}_exports PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
    target_link_libraries(${target}_exports PUBLIC TalvenorZV::plugin_code)
    set_target_properties(${target}_exports PROPERTIES POSITION_INDEPENDENT_CODE ON)

    add_library(${target} MODULE ${plugin_SOURCES})
    # Only what is marked for export leaves the module.
    set_target_properties(${target} ${target}_exports PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    target_link_libraries(${target} PRIVATE ${target}_exports TalvenorZV::host_link TalvenorZV::plugin_code)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME "${stem}" PREFIX "")
    if(TARGET TalvenorZV::msvcrt_support)
        target_link_libraries(${target} PRIVATE TalvenorZV::msvcrt_support)
    endif()

    if(WIN32)
        # What Windows shows in the file's properties, in plain text.
        _talvenorzv_add_version_resource(${target} "${plugin_NAME}" "${plugin_VERSION}" "${major};${minor};${patch}"
            "${plugin_AUTHOR}" "${plugin_DESCRIPTION}" "${stem}")
        # The kit's toolchain links every image with a PDB beside it.
        if(TARGET TalvenorZV::msvcrt_support)
            set(symbols_file "$<TARGET_PDB_FILE:${target}>")
        endif()
    else()
        # The class's mangled name prefix: _ZN, then each part of its name
        # after its length.
        set(class_mangled "")
        string(REPLACE "::" ";" class_parts "${plugin_CLASS}")
        foreach(part IN LISTS class_parts)
            string(LENGTH "${part}" length)
            string(APPEND class_mangled "${length}${part}")
        endforeach()
        set(version_script "${CMAKE_CURRENT_BINARY_DIR}/${target}_generated/exports.map")
        configure_file("${TALVENORZV_PLUGIN_KIT_FILES}/plugin_exports.map.in" "${version_script}" @ONLY)

        # The C driver links no C++ runtime, and -z defs proves that nothing
        # else is needed: what the code needs of one, the kit brings.
        target_sources(${target} PRIVATE "${kit_sources}/sdk/cxx_runtime_linux.cpp")
        set_target_properties(${target} PROPERTIES
            LINKER_LANGUAGE C
            LINK_DEPENDS "${version_script}")
        target_link_options(${target} PRIVATE
            "LINKER:-soname,${stem}.so"
            "LINKER:-z,defs"
            "LINKER:--version-script=${version_script}")
        # The code is ready for indirect-branch tracking and shadow stacks,
        # but the linker marks the module for neither: Debian's C library
        # start files (crti.o, crtn.o) carry no marks, and no process here
        # can enable either while one object in it lacks them. Relocations
        # and the stack give an attacker nothing to write to or run.
        target_link_options(${target} PRIVATE
            "LINKER:-z,relro" "LINKER:-z,now" "LINKER:-z,noexecstack")

        # Debug information goes into a file of its own beside the module;
        # the module keeps only the file's name and checksum and shares its
        # build-id.
        set(debug_file "$<TARGET_FILE:${target}>.debug")
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND "${CMAKE_OBJCOPY}" --only-keep-debug "$<TARGET_FILE:${target}>" "${debug_file}"
            COMMAND "${CMAKE_OBJCOPY}" --strip-all "--add-gnu-debuglink=${debug_file}" "$<TARGET_FILE:${target}>"
            VERBATIM)
        set(symbols_file "${debug_file}")
    endif()

    # Beside the module in the build tree, where zvhost looks for them.
    get_target_property(module_folder ${target} LIBRARY_OUTPUT_DIRECTORY)
    if(NOT module_folder)
        set(module_folder "${CMAKE_CURRENT_BINARY_DIR}")
    endif()
    set(installed_files "")
    if(DEFINED plugin_EXPECTATIONS)
        set(expectations "${stem}.expectations.json")
        set(installed_expectations "${CMAKE_CURRENT_BINARY_DIR}/${target}_generated/${expectations}")
        _talvenorzv_write_expectations("${target}" "${plugin_EXPECTATIONS}" "${expectation_texts}"
            "${module_folder}/${expectations}" "${installed_expectations}")
        list(APPEND installed_files "${installed_expectations}")
        set_property(TARGET ${target} PROPERTY TALVENORZV_EXPECTATIONS "${installed_expectations}")
    endif()
    foreach(entry IN LISTS beside_module)
        string(REGEX REPLACE "^(.*)=([^=]*)$" "\\1;\\2" source_and_name "${entry}")
        list(GET source_and_name 0 source)
        list(GET source_and_name 1 name)
        configure_file("${source}" "${module_folder}/${name}" COPYONLY)
        list(APPEND installed_files "${module_folder}/${name}")
    endforeach()

    set(TALVENORZV_PLUGIN_INSTALL_DIR "plugins" CACHE STRING
        "Where cmake --install puts a plugin module and the files beside it")
    set(TALVENORZV_SYMBOLS_INSTALL_DIR "symbols" CACHE STRING
        "Where cmake --install puts a plugin module's debug symbols")
    install(TARGETS ${target} LIBRARY DESTINATION "${TALVENORZV_PLUGIN_INSTALL_DIR}" COMPONENT ${target})
    install(FILES ${installed_files} DESTINATION "${TALVENORZV_PLUGIN_INSTALL_DIR}" COMPONENT ${target})
    # The debug symbols are for whoever analyses a crash, not for the host.
    # Tests find them through the target's TALVENORZV_SYMBOLS_FILE.
    if(DEFINED symbols_file)
        set_target_properties(${target} PROPERTIES TALVENORZV_SYMBOLS_FILE "${symbols_file}")
        install(FILES "${symbols_file}" DESTINATION "${TALVENORZV_SYMBOLS_INSTALL_DIR}" COMPONENT ${target}_symbols)
    endif()

    talvenorzv_apply_plugin_rules(${target} SYSTEM_LIBRARIES ${plugin_SYSTEM_LIBRARIES})
    _talvenorzv_install_zip_notes(${target} "${plugin_NAME}" "${plugin_VERSION}" "${plugin_LICENSE}"
        "${stem}${CMAKE_SHARED_MODULE_SUFFIX}" ${installed_files})
    talvenorzv_package_plugin(${target} "${plugin_NAME}" "${plugin_VERSION}" "${plugin_AUTHOR}")

    # Which zvhost validates depends on the platform that the module is for:
    # the Windows one under the toolchain's emulator (Wine). A cross build
    # without an emulator cannot run it, and says so as a skipped test.
    set(validate_command "$<TARGET_FILE:TalvenorZV::zvhost>" validate ${plugin_VALIDATE_ARGUMENTS}
        "$<TARGET_FILE:${target}>")
    if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
        add_test(NAME ${target}_validate COMMAND "${CMAKE_COMMAND}" -E echo
            "no emulator to run the Windows zvhost with")
        set_tests_properties(${target}_validate PROPERTIES SKIP_REGULAR_EXPRESSION "no emulator")
    else()
        add_test(NAME ${target}_validate COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} ${validate_command})
    endif()
endfunction()

# A JSON string of `text`.
function(_talvenorzv_json_string text out)
    foreach(escape IN ITEMS "\\=\\\\" "\"=\\\"" "\n=\\n" "\r=\\r" "\t=\\t")
        string(REGEX MATCH "^(.)=(.*)$" _ "${escape}")
        string(REPLACE "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}" text "${text}")
    endforeach()
    set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# The expectations file beside the module: the plugin's own, with the texts
# that the add-plugin call gives, so that they are written once. A file
# that states them too must state the same; a drift stops the configuration
# rather than a validation after the build, and so does a file that is not
# JSON, named by its line. What the kit adds stands on the file's first
# line, so that every other line is the author's at the same number: the
# copy in the build tree names the author's file as its "source", by which
# zvhost validate names what it finds wrong. The installed copy, for
# machines without the plugin's sources, names none.
function(_talvenorzv_write_expectations target source texts beside_module installed)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
    file(READ "${source}" document)
    _talvenorzv_json_fault("${document}" line what)
    if(line)
        message(FATAL_ERROR "talvenorzv_add_plugin(${target}): ${source}:${line}: ${what}")
    endif()
    string(JSON type TYPE "${document}")
    if(NOT type STREQUAL "OBJECT")
        string(TOLOWER "${type}" type_name)
        string(REGEX MATCH "^[^\n]*([\n][ \t\r\n]*)?" leading "${document}")
        string(REGEX MATCHALL "\n" breaks "${leading}")
        list(LENGTH breaks line)
        math(EXPR line "${line} + 1")
        message(FATAL_ERROR "talvenorzv_add_plugin(${target}): ${source}:${line}: the expectations file must be "
            "a JSON object, not ${type_name}")
    endif()

    string(JSON stated ERROR_VARIABLE no_texts GET "${document}" texts)
    set(added "")
    if(no_texts)
        set(added "\"texts\": ${texts}")
    else()
        cmake_path(GET source FILENAME name)
        string(JSON count LENGTH "${texts}")
        math(EXPR last "${count} - 1")
        foreach(index RANGE ${last})
            string(JSON export MEMBER "${texts}" ${index})
            string(JSON given GET "${texts}" "${export}")
            string(JSON written ERROR_VARIABLE missing GET "${stated}" "${export}")
            if(missing)
                set(says "states no ${export}")
            else()
                set(says "says ${export} \"${written}\"")
            endif()
            if(missing OR NOT written STREQUAL given)
                message(FATAL_ERROR "talvenorzv_add_plugin(${target}): ${name} ${says}, the call "
                    "\"${given}\"; the call's texts are the plugin's, and the file needs none")
            endif()
        endforeach()
    endif()

    # The document's own members follow what is added after a comma.
    string(FIND "${document}" "{" opening)
    math(EXPR after_opening "${opening} + 1")
    string(SUBSTRING "${document}" 0 ${after_opening} head)
    string(SUBSTRING "${document}" ${after_opening} -1 members)
    string(JSON count LENGTH "${document}")
    set(separator "")
    if(count GREATER 0)
        set(separator ", ")
    endif()
    cmake_path(GET beside_module PARENT_PATH folder)
    cmake_path(RELATIVE_PATH source BASE_DIRECTORY "${folder}" OUTPUT_VARIABLE relative_source)
    _talvenorzv_json_string("${relative_source}" json_source)
    set(with_source "\"source\": ${json_source}")
    if(NOT added STREQUAL "")
        string(PREPEND with_source "${added}, ")
    endif()
    foreach(copy IN ITEMS beside_module installed)
        if(copy STREQUAL "beside_module")
            set(content "${head}${with_source}${separator}${members}")
        elseif(added STREQUAL "")
            set(content "${document}")
        else()
            set(content "${head}${added}${separator}${members}")
        endif()
        # The sessions' answers and transcripts stay with the plugin's
        # sources, from whose folder the copy beside the module finds them;
        # the installed file names none.
        string(JSON sessions ERROR_VARIABLE no_sessions GET "${document}" sessions)
        if(copy STREQUAL "installed" AND NOT no_sessions)
            string(JSON content REMOVE "${content}" sessions)
        endif()
        file(CONFIGURE OUTPUT "${${copy}}" CONTENT "@content@" @ONLY)
    endforeach()
endfunction()

# What the plugin's zip holds beside its plugins folder, as the component
# <target>_notes, which nothing but the zip installs: README.txt, which says
# where the zip's files go for whoever copies them by hand, in lines that
# Windows' editors break on Windows, and the plugin's licence as
# LICENSE.txt where it names one.
function(_talvenorzv_install_zip_notes target name version licence module)
    set(files "${module}")
    foreach(file IN LISTS ARGN)
        cmake_path(GET file FILENAME file_name)
        list(APPEND files "${file_name}")
    endforeach()
    list(SORT files)
    list(JOIN files ", " listed)
    set(line_ends LF)
    if(WIN32)
        set(line_ends CRLF)
    endif()
    set(lines
        "${name} ${version}, a plugin for TalvenorZV"
        ""
        "To install the plugin, quit TalvenorZV, copy the files of this zip's"
        "plugins folder (${listed}) into the plugins folder in TalvenorZV's"
        "folder, the folder that holds TalvenorZV.exe, and start TalvenorZV again:"
        "the plugin appears as \"${name} (v${version})\". The files belong"
        "together; keep them side by side. To remove the plugin, quit TalvenorZV"
        "and delete them.")
    list(JOIN lines "\n" text)
    set(readme "${CMAKE_CURRENT_BINARY_DIR}/${target}_generated/README.txt")
    file(CONFIGURE OUTPUT "${readme}" CONTENT "${text}\n" @ONLY NEWLINE_STYLE ${line_ends})
    install(FILES "${readme}" DESTINATION . COMPONENT ${target}_notes EXCLUDE_FROM_ALL)
    if(licence)
        cmake_path(ABSOLUTE_PATH licence BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
        install(FILES "${licence}" DESTINATION . RENAME LICENSE.txt COMPONENT ${target}_notes EXCLUDE_FROM_ALL)
    endif()
endfunction()

# Each plugin's zip pair, named after the plugin and its version: its files
# and its symbols are components of their own, <target> and
# <target>_symbols; and the Windows installer of the plugins' files, whose
# publisher is the first plugin's author. CPack is set up once, when the project's top folder has
# been read, for all of the project's plugins, with the packing scripts of
# the first plugin's folder (reproducible_build.cmake's), which the top
# folder may lack.
function(talvenorzv_package_plugin target name version author)
    get_property(plugins GLOBAL PROPERTY TALVENORZV_PACKAGED_PLUGINS)
    if(NOT plugins)
        set_property(GLOBAL PROPERTY TALVENORZV_PACKING_SCRIPTS "${CPACK_PRE_BUILD_SCRIPTS}")
        # The Windows installer's publisher, as Add/Remove Programs shows it.
        _talvenorzv_plain_text("${author}" publisher)
        set_property(GLOBAL PROPERTY TALVENORZV_PACKAGE_PUBLISHER "${publisher}")
        cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _talvenorzv_set_up_packages)
    endif()
    set_property(GLOBAL APPEND PROPERTY TALVENORZV_PACKAGED_PLUGINS "${target}=${name}-${version}")
endfunction()

function(_talvenorzv_set_up_packages)
    get_property(plugins GLOBAL PROPERTY TALVENORZV_PACKAGED_PLUGINS)
    set(CPACK_COMPONENTS_ALL "")
    foreach(plugin IN LISTS plugins)
        string(REGEX MATCH "^[^=]*" target "${plugin}")
        list(APPEND CPACK_COMPONENTS_ALL ${target} ${target}_symbols)
    endforeach()
    # The zips' names, read by package_names.cmake, which gives them once
    # cpack knows the platform's name.
    set(CPACK_TALVENORZV_PLUGINS "${plugins}")
    get_property(CPACK_PRE_BUILD_SCRIPTS GLOBAL PROPERTY TALVENORZV_PACKING_SCRIPTS)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
    set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
    # `cpack -G NSIS` makes the Windows installer from the kit's template.
    get_property(CPACK_PACKAGE_VENDOR GLOBAL PROPERTY TALVENORZV_PACKAGE_PUBLISHER)
    set(CPACK_MODULE_PATH "${TALVENORZV_PLUGIN_KIT_FILES}" ${CMAKE_MODULE_PATH})
    # A project's own settings for cpack, as CPACK_PROJECT_CONFIG_FILE names
    # them, are read after the kit's.
    set(CPACK_TALVENORZV_PROJECT_CONFIG_FILE "${CPACK_PROJECT_CONFIG_FILE}")
    set(CPACK_PROJECT_CONFIG_FILE "${TALVENORZV_PLUGIN_KIT_FILES}/package_names.cmake")
    include(CPack)
endfunction()
