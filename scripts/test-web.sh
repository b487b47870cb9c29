#!/usr/bin/env bash
# The web page's tests: the page built (scripts/build-web.sh), the native
# command built (build/web-native, or LEVYCALC_CLI), then tests/web/page.test.mjs in Debian's
# headless Chromium through playwright-core (pinned in tests/web's
# package-lock.json, installed with npm ci), the page served on 127.0.0.1.
# Screenshots and the payroll files it made are left in build/web/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --web
jobs=${LEVYCALC_JOBS:-$(nproc)}
((jobs > 6)) && jobs=6
scripts/build-web.sh build/web/site
# The native command: LEVYCALC_CLI when given (scripts/test.sh hands over the
# one its test build made), else built here.
cli=${LEVYCALC_CLI:-}
if [ -z "$cli" ]; then
  cmake -S . -B build/web-native -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEVYCALC_WERROR=ON -DLEVYCALC_TESTS=OFF >/dev/null
  cmake --build build/web-native -j"$jobs" --target levycalc_cli
  cli=build/web-native/levycalc
fi
cli=$(realpath "$cli")
(cd tests/web && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
rm -rf build/web/artifacts
mkdir -p build/web/artifacts
# No display: Chromium runs headless; the whole run is bounded.
unset DISPLAY WAYLAND_DISPLAY
LEVYCALC_WEB_SITE=$PWD/build/web/site LEVYCALC_CLI=$cli \
LEVYCALC_WEB_ARTIFACTS=$PWD/build/web/artifacts \
  timeout --kill-after=10 600 node --test --test-timeout=300000 tests/web/page.test.mjs
echo "screenshots: build/web/artifacts/page-desktop.png build/web/artifacts/page-phone.png"
