"""The Python package as a user installs it, each way into a fresh virtual
environment (python3 -m venv --system-site-packages, for Debian's setuptools,
with no network):

  - pip install --no-build-isolation . in a copy of the source tree, which
    builds the library with CMake and puts it inside the package;
  - pip install of a source distribution made from that copy, which must
    carry what the build needs;
  - cmake --install of the build tree with the environment as the prefix.

In each, from a folder outside the source tree, levycalc must load from the
environment with its own library, ship py.typed, and the README's Python
example must print what the README shows.

    python_package.py <source dir> <build dir> <work dir> <cmake> <libdir>
"""

import os
import re
import shutil
import subprocess
import sys

source, build, work, cmake, libdir = sys.argv[1:6]

# Nothing of the caller's set-up may reach the installed package.
ENV = {k: v for k, v in os.environ.items() if k not in ("PYTHONPATH", "LEVYCALC_LIBRARY", "PYTHONHOME")}
ENV.setdefault("CMAKE_BUILD_PARALLEL_LEVEL", "4")
ENV["CMAKE"] = cmake
ENV["PIP_NO_INDEX"] = "1"  # offline: nothing may be downloaded


def run(*command, cwd=work):
    print("$", " ".join(command), flush=True)
    done = subprocess.run(command, cwd=cwd, env=ENV, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if done.returncode != 0:
        print(done.stdout)
        sys.exit(f"failed ({done.returncode}): {' '.join(command)}")
    return done.stdout


def readme_example():
    with open(os.path.join(source, "README.md")) as f:
        found = re.search(r"```python\n(.*?)```\s*```text\n(.*?)```", f.read(), re.S)
    if not found:
        sys.exit("README.md: no ```python example with its ```text output")
    return found.groups()


def fresh_venv(name):
    env = os.path.join(work, name)
    run(sys.executable, "-m", "venv", "--system-site-packages", env)
    return env, os.path.join(env, "bin", "python")


def check_installed(label, env, python, library):
    """levycalc imports from the environment, loads the given library and
    runs the README's example as the README shows it."""
    probe = run(python, "-c", "import levycalc, os; print(levycalc.__file__); print(levycalc._library_path()); "
                "print(os.path.exists(os.path.join(os.path.dirname(levycalc.__file__), 'py.typed')))")
    module, loaded, typed = probe.splitlines()
    failures = []
    if not os.path.realpath(module).startswith(os.path.realpath(env) + os.sep):
        failures.append(f"levycalc imported from {module}, not from {env}")
    if os.path.realpath(loaded) != os.path.realpath(library):
        failures.append(f"levycalc loaded {loaded}, not {library}")
    if typed != "True":
        failures.append("no py.typed beside the module")
    code, expected = readme_example()
    script = os.path.join(work, "readme_example.py")
    with open(script, "w") as f:
        f.write(code)
    printed = run(python, script)
    if printed != expected:
        failures.append(f"the README's example printed\n{printed}instead of\n{expected}")
    for failure in failures:
        print(f"{label}: {failure}")
    if failures:
        sys.exit(1)
    print(f"ok: {label}: {module}, {loaded}\n{printed}", end="")


for module in ("venv", "ensurepip", "setuptools", "wheel"):
    try:
        __import__(module)
    except ImportError:
        sys.exit(f"{sys.executable} has no {module}: scripts/install-deps.sh installs Debian's "
                 "python3-venv, python3-pip, python3-setuptools and python3-wheel")

shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)

# pip builds in the tree it installs from: a copy, without the builds in it.
tree = os.path.join(work, "src")


def outside_package(folder, names):
    skip = {n for n in names if n.endswith(".egg-info") or n == "__pycache__"}
    if os.path.samefile(folder, source):
        skip |= {n for n in names if n == ".git" or n == "build" or n.startswith("build-")}
    return skip


shutil.copytree(source, tree, ignore=outside_package, symlinks=True)
env, python = fresh_venv("pip-env")
run(python, "-m", "pip", "install", "--no-build-isolation", "--no-cache-dir", ".", cwd=tree)
site = run(python, "-c", "import sysconfig; print(sysconfig.get_path('purelib'))").strip()
check_installed("pip install", env, python, os.path.join(site, "levycalc", "liblevycalc.so.3"))

# The source distribution, by the build backend's own hook (what a PEP 517
# front end calls), then installed from the archive alone.
dist = os.path.join(work, "dist")
archive = run(python, "-c", "import sys; from setuptools import build_meta; print(build_meta.build_sdist(sys.argv[1]))",
              dist, cwd=tree).strip().splitlines()[-1]
env, python = fresh_venv("sdist-env")
run(python, "-m", "pip", "install", "--no-build-isolation", "--no-cache-dir", os.path.join(dist, archive))
site = run(python, "-c", "import sysconfig; print(sysconfig.get_path('purelib'))").strip()
check_installed("pip install of the source distribution", env, python,
                os.path.join(site, "levycalc", "liblevycalc.so.3"))

env, python = fresh_venv("cmake-env")
run(cmake, "--install", build, "--prefix", env)
check_installed("cmake --install", env, python, os.path.join(env, libdir, "liblevycalc.so.3"))
