#!/bin/sh
# Runs each "$ levycalc ..." line of the ```console blocks of README.md with
# the levycalc given (default: build/dev/levycalc) in the source tree, and
# writes what it prints, standard error included, below it in place of what
# the README showed, as the README test (CliReadme) compares them (the build
# that leads the first example taken as done). An output that ends in "..."
# keeps its length: that many lines, then "...".
#   scripts/update-readme-examples.sh [path/to/levycalc]
set -eu
cd "$(dirname "$0")/.."
LEVYCALC=${1:-build/dev/levycalc}
export LEVYCALC
python3 - <<'PY'
import os, re, shlex, subprocess

levycalc = os.environ["LEVYCALC"]
lines = open("README.md").read().split("\n")
out, i, in_block = [], 0, False
while i < len(lines):
    line = lines[i]
    if not in_block:
        in_block = line == "```console"
        out.append(line)
        i += 1
        continue
    if line == "```":
        in_block = False
        out.append(line)
        i += 1
        continue
    if not line.startswith("$ "):
        out.append(line)
        i += 1
        continue
    out.append(line)
    command = line[2:]
    old, i = [], i + 1
    while i < len(lines) and not lines[i].startswith("$ ") and lines[i] != "```":
        old.append(lines[i])
        i += 1
    if command.startswith("scripts/build.sh && "):
        command = command[len("scripts/build.sh && "):]  # built already
    program = re.match(r"(build/release/levycalc|levycalc) ", command)
    run = shlex.quote(levycalc) + " " + command[program.end():]
    printed = subprocess.run(run, shell=True, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                             text=True).stdout.split("\n")
    if printed and printed[-1] == "":
        printed.pop()
    if old and old[-1] == "...":
        printed = printed[:len(old) - 1] + ["..."]
    out.extend(printed)
open("README.md", "w").write("\n".join(out))
PY
