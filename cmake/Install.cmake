# cmake --install: the public headers, the shared library (with its SONAME
# links) and the static one, a CMake package and a pkg-config file, the Python
# module and the documents.
#
#   find_package(levycalc 3.0 REQUIRED)
#   target_link_libraries(app PRIVATE levycalc::levycalc)          # shared
#   target_link_libraries(app PRIVATE levycalc::levycalc_static)   # static
#
#   cc app.c $(pkg-config --cflags --libs levycalc)
#   cc -static app.c $(pkg-config --static --cflags --libs levycalc)
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set_target_properties(levycalc PROPERTIES EXPORT_NAME levycalc)
set_target_properties(levycalc_static PROPERTIES EXPORT_NAME levycalc_static)
set(LEVYCALC_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/levycalc)

install(TARGETS levycalc levycalc_static EXPORT levycalcTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${LEVYCALC_PUBLIC_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT levycalcTargets NAMESPACE levycalc:: DESTINATION ${LEVYCALC_CMAKE_DIR})

configure_package_config_file(cmake/package/levycalcConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/levycalcConfig.cmake INSTALL_DESTINATION ${LEVYCALC_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/levycalcConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/levycalcConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/levycalcConfigVersion.cmake
  DESTINATION ${LEVYCALC_CMAKE_DIR})

# The pkg-config file finds its prefix from where it lies, so the installed
# tree can move (cmake --install --prefix anywhere).
file(RELATIVE_PATH LEVYCALC_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" LEVYCALC_PC_TO_PREFIX "${LEVYCALC_PC_TO_PREFIX}")
configure_file(cmake/package/levycalc.pc.in ${CMAKE_CURRENT_BINARY_DIR}/levycalc.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/levycalc.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The Python package, where the Python of the prefix reads packages: asked at
# install time of <prefix>/bin/python3, then of the Python found here, then of
# /usr/bin/python3, the first with a packages folder in the prefix (Debian's
# Python reads /usr/local/lib/python3.X/dist-packages, a virtual environment
# its own lib/python3.X/site-packages). For a prefix no Python reads, the
# package goes to lib/python3.X/site-packages (dist-packages on Debian), for
# PYTHONPATH. LEVYCALC_PYTHON_INSTALL_DIR, relative to the prefix, overrides it.
find_package(Python3 COMPONENTS Interpreter)
set(LEVYCALC_PYTHON_DEFAULT_DIR lib/python3/site-packages)
if(Python3_FOUND)
  execute_process(COMMAND ${Python3_EXECUTABLE} -c [[
import sys, sysconfig
packages = "dist-packages" if "deb_system" in sysconfig.get_scheme_names() else "site-packages"
print(f"lib/python{sys.version_info[0]}.{sys.version_info[1]}/{packages}")
]] OUTPUT_VARIABLE LEVYCALC_PYTHON_DEFAULT_DIR OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
set(LEVYCALC_PYTHON_INSTALL_DIR "" CACHE STRING
  "Where cmake --install puts the Python package, relative to the prefix (empty: where the prefix's Python reads it)")
install(CODE "
  set(levycalc_source_dir [[${PROJECT_SOURCE_DIR}]])
  set(levycalc_binary_dir [[${PROJECT_BINARY_DIR}]])
  set(levycalc_python_dir [[${LEVYCALC_PYTHON_INSTALL_DIR}]])
  set(levycalc_python_default_dir [[${LEVYCALC_PYTHON_DEFAULT_DIR}]])
  set(levycalc_pythons [[${Python3_EXECUTABLE}]] /usr/bin/python3)
  set(levycalc_libdir [[${CMAKE_INSTALL_LIBDIR}]])
  set(levycalc_library [[$<TARGET_SONAME_FILE_NAME:levycalc>]])")
install(SCRIPT cmake/InstallPython.cmake)
install(FILES LICENSE CHANGELOG.md README.md docs/COVERAGE.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
