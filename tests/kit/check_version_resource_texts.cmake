# The texts of a DLL's version resource: the plugin's HTML as plain text,
# written as the resource script's wide string. Run as
#   cmake -DKIT=<the kit's folder> -P check_version_resource_texts.cmake
cmake_minimum_required(VERSION 3.25)
include("${KIT}/version_resource.cmake")

set(failures "")
# Each case by a call of its own: its texts hold ";", which a list would cut.
function(expect html literal)
    _talvenorzv_plain_text("${html}" plain)
    _talvenorzv_resource_string("${plain}" made)
    if(NOT made STREQUAL literal)
        set(failures "${failures}[${html}] gave ${made}, not ${literal}\n" PARENT_SCOPE)
    endif()
endfunction()

expect("Picks a protocol file &amp; logs it<br>" [[L"Picks a protocol file & logs it"]])
expect("<i>Jolen Marsk</i>, <b class=\"x\">Orvane</b> Works" [[L"Jolen Marsk, Orvane Works"]])
expect("Line one<br>line two<BR/>three<p>four</p>\n  five" [[L"Line one line two three four five"]])
# Resolved once: what a reference stands for is text, not a reference.
expect("&amp;lt; &lt;b&gt;" [[L"&lt; <b>"]])
expect("Caf&#233; &#xE9;t&#XE9;" [[L"Caf\x00e9 \x00e9t\x00e9"]])
expect("&#128512;" [[L"\xd83d\xde00"]])
expect("Universität Jena" [[L"Universit\x00e4t Jena"]])
# What names no character stays as it is written.
expect("R&D; & &bogus; &#0; &#xD800; &#99999999999;" [[L"R&D; & &bogus; &#0; &#xD800; &#99999999999;"]])
expect("C:\\data \"raw\"" [[L"C:\\data ""raw"""]])

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
