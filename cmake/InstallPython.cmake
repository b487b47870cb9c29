# cmake --install: the Python package python/levycalc, and beside its module a
# file _installed.py with the path from the package to the installed shared
# library, which the module loads. Run at install time, when the prefix is
# known; the variables levycalc_* come from Install.cmake.
set(prefix "${CMAKE_INSTALL_PREFIX}")
set(python_dir "${levycalc_python_dir}")
if(python_dir STREQUAL "")
  # A packages folder on the Python's path inside the prefix; of two (Debian's
  # Python under /usr reads local/lib/python3.X/dist-packages and
  # lib/python3/dist-packages), the one nearer the prefix. -E: the path
  # without PYTHONPATH.
  set(nearest [[
import os, sys
prefix = os.path.realpath(sys.argv[1])
inside = [os.path.relpath(os.path.realpath(d), prefix) for d in sys.path
          if os.path.basename(d) in ("site-packages", "dist-packages")]
inside = [d for d in inside if not d.startswith(os.pardir)]
if inside:
    print(min(inside, key=lambda d: (d.count(os.sep), d)))
]])
  foreach(python "${prefix}/bin/python3" ${levycalc_pythons})
    if(python_dir STREQUAL "" AND EXISTS "${python}")
      execute_process(COMMAND "${python}" -E -c "${nearest}" "${prefix}" OUTPUT_VARIABLE python_dir
                      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
  endforeach()
  if(python_dir STREQUAL "")
    set(python_dir "${levycalc_python_default_dir}")
  endif()
endif()
set(package_dir "${prefix}/${python_dir}/levycalc")
if(IS_ABSOLUTE "${levycalc_libdir}")
  set(library "${levycalc_libdir}/${levycalc_library}")
else()
  set(library "${prefix}/${levycalc_libdir}/${levycalc_library}")
endif()
file(RELATIVE_PATH library_from_package "${package_dir}" "${library}")
set(installed "${levycalc_binary_dir}/python/_installed.py")
file(WRITE "${installed}"
  "# Written by cmake --install: the shared library, from this directory.\n"
  "LIBRARY = \"${library_from_package}\"\n")
file(INSTALL DESTINATION "${package_dir}" TYPE FILE FILES
  "${levycalc_source_dir}/python/levycalc/__init__.py" "${levycalc_source_dir}/python/levycalc/py.typed" "${installed}")
