# cmake -DMODULE=x.gau -DOBJDUMP=... -DNM=... -P module_image_check.cmake
#
# What the simulator's loader sees of a module file: the entry point is
# module_entry itself, with no runtime start-up of ours or anyone's before it;
# Linkage and ImportTable are the only exports, under their plain names; the
# module needs no DLL but the system's; and no static constructor waits for a
# start-up that never runs.

function(fail message)
  message(FATAL_ERROR "${MODULE}: ${message}")
endfunction()

execute_process(COMMAND ${OBJDUMP} -p ${MODULE} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  fail("objdump cannot read it")
endif()
execute_process(COMMAND ${NM} ${MODULE} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  fail("nm cannot read it")
endif()

string(REGEX MATCH "AddressOfEntryPoint[ \t]+([0-9a-fA-F]+)" _ "${headers}")
set(entry_rva ${CMAKE_MATCH_1})
string(REGEX MATCH "ImageBase[ \t]+([0-9a-fA-F]+)" _ "${headers}")
set(image_base ${CMAKE_MATCH_1})
string(REGEX MATCH "([0-9a-fA-F]+) T _module_entry@12" _ "${symbols}")
set(module_entry ${CMAKE_MATCH_1})
if(NOT entry_rva OR NOT image_base OR NOT module_entry)
  fail("entry point ${entry_rva}, image base ${image_base}, module_entry ${module_entry}: one is missing")
endif()
math(EXPR entry "0x${image_base} + 0x${entry_rva}" OUTPUT_FORMAT HEXADECIMAL)
math(EXPR wanted "0x${module_entry}" OUTPUT_FORMAT HEXADECIMAL)
if(NOT entry STREQUAL wanted)
  fail("the entry point is ${entry}, module_entry is at ${wanted}")
endif()

# Export names follow the "[Ordinal/Name Pointer] Table" line, one a line,
# the name last.
string(FIND "${headers}" "[Ordinal/Name Pointer] Table\n" table_at)
if(table_at EQUAL -1)
  fail("exports nothing")
endif()
string(SUBSTRING "${headers}" ${table_at} -1 export_text)
string(REGEX MATCH "Table\n([^\n]+\n)+" export_block "${export_text}")
string(REGEX MATCHALL "[^\n]+\n" export_lines "${export_block}")
list(REMOVE_AT export_lines 0)
set(exports)
foreach(line IN LISTS export_lines)
  string(REGEX REPLACE "^.*[ \t]([^ \t\n]+)\n$" "\\1" name "${line}")
  list(APPEND exports ${name})
endforeach()
list(SORT exports)
if(NOT exports STREQUAL "ImportTable;Linkage")
  fail("exports [${exports}], expected exactly ImportTable and Linkage")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" dll_lines "${headers}")
foreach(line IN LISTS dll_lines)
  string(REPLACE "DLL Name: " "" dll "${line}")
  string(TOLOWER "${dll}" dll)
  if(NOT dll MATCHES "^(kernel32|user32|dsound|msvcrt)\\.dll$")
    fail("imports ${dll}, which a simmer's system does not have")
  endif()
endforeach()

if(symbols MATCHES "__GLOBAL__sub_I_")
  string(REGEX MATCHALL "__GLOBAL__sub_I_[A-Za-z0-9_.]+" constructors "${symbols}")
  fail("needs start-up code that never runs: ${constructors}")
endif()
