#!/usr/bin/env bash
# The core reads every file name as UTF-8 (ui/text/file_names.h). Qt's local 8-bit encoding
# is UTF-8 on Linux but the code page on Windows, so a name passed through it there names
# another file, or none, once it holds a character beyond ASCII: no test run on Linux can see
# that. This names every use of that encoding in ui/, comments aside.
# Usage: ui_utf8_file_names.sh SOURCE_ROOT
set -euo pipefail
root=$1
[ -d "$root/ui" ] || { echo "no ui/ under $root" >&2; exit 1; }

uses=$(grep -rnE '(QFile::(encodeName|decodeName)|(to|from)Local8Bit)\b' "$root/ui" \
         --include='*.cpp' --include='*.h' | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' || true)
if [ -n "$uses" ]; then
  echo "$uses" | sed -E "s#^$root/##; s#^([^:]+:[0-9]+):[[:space:]]*#\1: the local 8-bit encoding, not UTF-8: #"
  exit 1
fi
echo "ui/ hands file names to the core as UTF-8 only"
