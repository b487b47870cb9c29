# Script mode (cmake -P), run just before LEVYCALC.DLL is linked: writes the
# export table of the entry points the objects actually define.
#
#   -DNM=<nm>  -DDEF_IN=<full .def>  -DDEF_OUT=<.def to link with>
#   -DOBJECTS=<object files, ;-separated>
#
# Every entry point is listed in DEF_IN with its ordinal; those not defined yet
# are left out, so the DLL links with whatever part of the interface exists.
# A defined entry point whose __stdcall decoration differs from the table (a
# wrong argument list or calling convention), or one the table does not list,
# stops the link.
cmake_minimum_required(VERSION 3.25)

foreach(var NM DEF_IN DEF_OUT OBJECTS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ExportDef.cmake: ${var} is not set")
  endif()
endforeach()

execute_process(COMMAND ${NM} --defined-only --extern-only ${OBJECTS}
  OUTPUT_VARIABLE nm_out RESULT_VARIABLE nm_rc)
if(NOT nm_rc EQUAL 0)
  message(FATAL_ERROR "ExportDef.cmake: ${NM} failed on ${OBJECTS}")
endif()

# nm lines: "<address> <type> _T1Name@<bytes>" (i686 prefixes C names with "_").
set(defined "")
string(REGEX MATCHALL "[ \t]_?T1[A-Za-z0-9_]*(@[0-9]+)?" symbols "${nm_out}")
foreach(sym IN LISTS symbols)
  string(STRIP "${sym}" sym)
  string(REGEX REPLACE "^_" "" sym "${sym}")
  list(APPEND defined "${sym}")
endforeach()

file(STRINGS "${DEF_IN}" lines)
set(out "")
set(listed "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[ \t]*(T1[A-Za-z0-9_]+)@([0-9]+)[ \t]+@([0-9]+)")
    set(name "${CMAKE_MATCH_1}")
    set(bytes "${CMAKE_MATCH_2}")
    set(decorated "${name}@${bytes}")
    list(APPEND listed "${name}")
    if(decorated IN_LIST defined)
      string(APPEND out "${line}\n")
    else()
      foreach(sym IN LISTS defined)
        if(sym STREQUAL name OR sym MATCHES "^${name}@")
          message(FATAL_ERROR "${name} is defined as '${sym}', the export table expects "
            "'${decorated}': the entry point must be __stdcall (LEVYCALC_CALL) with "
            "${bytes} bytes of arguments")
        endif()
      endforeach()
      string(APPEND out "; not defined yet: ${line}\n")
    endif()
  else()
    string(APPEND out "${line}\n")
  endif()
endforeach()

foreach(sym IN LISTS defined)
  string(REGEX REPLACE "@.*" "" name "${sym}")
  if(NOT name IN_LIST listed)
    message(FATAL_ERROR "${sym} is defined but ${DEF_IN} does not list it: "
      "every entry point needs its ordinal there")
  endif()
endforeach()

file(WRITE "${DEF_OUT}.tmp" "${out}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${DEF_OUT}.tmp" "${DEF_OUT}")
file(REMOVE "${DEF_OUT}.tmp")
