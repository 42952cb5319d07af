#!/usr/bin/env bash
# Every digit velmora-solid prints, against mpmath: digits_test.sh
# VELMORA_SOLID CASE, or --list. The cases are digits_test.py's.
# Debian's python3 first, the one python3-mpmath installs for.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
exec "$python" "$(dirname "$0")/digits_test.py" "$@"
