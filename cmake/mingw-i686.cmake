# Cross-compiling for 32-bit Windows with MinGW-w64 (Debian: g++-mingw-w64-i686).
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(LEVYCALC_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${LEVYCALC_MINGW_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${LEVYCALC_MINGW_PREFIX}-g++)
set(CMAKE_RC_COMPILER ${LEVYCALC_MINGW_PREFIX}-windres)
set(CMAKE_DLLTOOL ${LEVYCALC_MINGW_PREFIX}-dlltool)

set(CMAKE_FIND_ROOT_PATH /usr/${LEVYCALC_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# float and double arithmetic in SSE2, as on x86-64, so that a double rounds
# the same way in both builds; long double stays the x87 extended format.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
