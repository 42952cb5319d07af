#!/usr/bin/env bash
# Runs a test on an Xvfb display of its own: tests that read their window
# back or move the pointer can then run side by side.
set -u
. "$(dirname "$0")/../scripts/lib.sh"
start_xvfb
"$@"
