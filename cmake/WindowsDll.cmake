# LEVYCALC.DLL: the library as 32-bit Windows hosts load it, built from the same
# sources as the Linux library (target levycalc) with MinGW-w64 for i686:
#
#   - file name LEVYCALC.DLL, internal name levycalc, a version resource;
#   - the entry points exported by undecorated name at fixed ordinals
#     (src/levycalc/levycalc.def), __stdcall, results in the x87 register;
#   - import library liblevycalc.dll.a for hosts that link to it;
#   - the compiler runtime linked in: the DLL needs only system DLLs.
#
# The DLL, the test hosts and nothing else go to bin/ of the build directory.
if(NOT CMAKE_SIZEOF_VOID_P EQUAL 4)
  message(FATAL_ERROR "LEVYCALC.DLL is a 32-bit library: configure with -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake")
endif()

enable_language(RC)

set(LEVYCALC_WINDOWS_BIN ${CMAKE_BINARY_DIR}/bin)
set(LEVYCALC_DEF_IN ${PROJECT_SOURCE_DIR}/src/levycalc/levycalc.def)
set(LEVYCALC_DEF ${CMAKE_CURRENT_BINARY_DIR}/levycalc.def)

target_sources(levycalc PRIVATE src/levycalc/levycalc.rc)
set_target_properties(levycalc PROPERTIES
  PREFIX "" OUTPUT_NAME LEVYCALC SUFFIX ".DLL"
  ARCHIVE_OUTPUT_NAME levycalc IMPORT_PREFIX lib IMPORT_SUFFIX ".dll.a"
  RUNTIME_OUTPUT_DIRECTORY ${LEVYCALC_WINDOWS_BIN}
  LINK_DEPENDS ${LEVYCALC_DEF_IN})

# The export table is cut down to the entry points the objects define, just
# before the link (see cmake/ExportDef.cmake).
add_custom_command(TARGET levycalc PRE_LINK
  COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DDEF_IN=${LEVYCALC_DEF_IN} -DDEF_OUT=${LEVYCALC_DEF}
          "-DOBJECTS=$<TARGET_OBJECTS:levycalc>;$<TARGET_OBJECTS:levycalc_engine>" -P ${PROJECT_SOURCE_DIR}/cmake/ExportDef.cmake
  VERBATIM)

target_link_options(levycalc PRIVATE
  ${LEVYCALC_DEF}
  # Export T1TaxYear, not T1TaxYear@0.
  -Wl,--kill-at
  # libgcc, libstdc++ and winpthread inside the DLL: hosts need no MinGW DLLs.
  -static)

# The import library the linker writes names the undecorated exports, which a
# __stdcall caller of levycalc.h does not reference (it calls T1TaxYear@0).
# dlltool writes one with the decorated names, each importing the undecorated
# export.
add_custom_command(TARGET levycalc POST_BUILD
  COMMAND ${CMAKE_DLLTOOL} --def ${LEVYCALC_DEF} --dllname LEVYCALC.DLL --kill-at
          --output-lib $<TARGET_LINKER_FILE:levycalc>
  VERBATIM)

if(LEVYCALC_TESTS)
  add_subdirectory(tests/windows)
endif()
