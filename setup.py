"""The build step of the Python package (pyproject.toml has the rest): CMake
builds liblevycalc from this tree, and the shared library goes into the
package beside the module, which loads it from there.

    CMAKE                       the cmake program (default: cmake)
    LEVYCALC_CMAKE_ARGS         more arguments for the configure step
    CMAKE_BUILD_PARALLEL_LEVEL  jobs of the build (cmake's own variable)
"""

import os
import re
import shlex
import shutil

from setuptools import setup
from setuptools.command.build_py import build_py

ROOT = os.path.dirname(os.path.abspath(__file__))
LIBRARY = "liblevycalc.so.3"  # the SONAME, the name the module loads


def version() -> str:
    # The header's version, as CMakeLists.txt reads it.
    with open(os.path.join(ROOT, "include", "levycalc.h")) as f:
        header = f.read()
    parts = [re.search(rf"^#define LEVYCALC_VERSION_{p} (\d+)", header, re.M).group(1)
             for p in ("MAJOR", "MINOR", "PATCH")]
    return ".".join(parts)


class BuildWithLibrary(build_py):
    """The module and py.typed, then the shared library built by CMake."""

    def run(self):
        super().run()
        cmake = os.environ.get("CMAKE", "cmake")
        build_dir = os.path.join(os.path.abspath(self.get_finalized_command("build").build_temp), "cmake")
        self.spawn([cmake, "-S", ROOT, "-B", build_dir, "-DCMAKE_BUILD_TYPE=Release", "-DLEVYCALC_TESTS=OFF",
                    *shlex.split(os.environ.get("LEVYCALC_CMAKE_ARGS", ""))])
        self.spawn([cmake, "--build", build_dir, "--target", "levycalc"])
        # The SONAME link beside the build's library; the copy is the library itself.
        built = os.path.join(build_dir, LIBRARY)
        target = os.path.join(self.build_lib, "levycalc", LIBRARY)
        self.mkpath(os.path.dirname(target))
        shutil.copyfile(built, target)


cmdclass = {"build_py": BuildWithLibrary}
try:
    from wheel.bdist_wheel import bdist_wheel

    class PlatformWheel(bdist_wheel):
        """A wheel for this platform (it carries a shared library), for any
        Python 3 (the module loads it with ctypes, not as an extension)."""

        def finalize_options(self):
            super().finalize_options()
            self.root_is_pure = False

        def get_tag(self):
            return ("py3", "none", super().get_tag()[2])

    cmdclass["bdist_wheel"] = PlatformWheel
except ImportError:  # no wheel package: pip builds none either
    pass

setup(version=version(), cmdclass=cmdclass)
