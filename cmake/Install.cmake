# cmake --install: the public headers, the shared library (with its SONAME
# links) and the static one, a CMake package and a pkg-config file, the Python
# module and the documents.
#
#   find_package(levycalc 2.1 REQUIRED)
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

install(FILES python/levycalc.py DESTINATION ${CMAKE_INSTALL_DATADIR}/levycalc/python)
install(FILES LICENSE CHANGELOG.md README.md docs/COVERAGE.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
