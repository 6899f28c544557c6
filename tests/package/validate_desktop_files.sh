#!/usr/bin/env bash
# Runs the freedesktop validators on the launcher entry and the AppStream metainfo.
# A warning or a hint fails too: the files ship, and they should pass clean.
# Usage: validate_desktop_files.sh ENTRY.desktop METAINFO.xml
set -uo pipefail
entry=$1 metainfo=$2
status=0

for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (./test.sh installs it)"; exit 1; }
done

if out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ]; then
  echo "ok: desktop-file-validate $(basename "$entry")"
else
  echo "FAIL: desktop-file-validate $(basename "$entry"):"; echo "$out"; status=1
fi

# --pedantic reports the smallest issues; the check fails on any of them.
out=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1)
rc=$?
if [ $rc -eq 0 ] && ! grep -qE '^[EWIP]: ' <<<"$out"; then
  echo "ok: appstreamcli validate --no-net $(basename "$metainfo")"
else
  echo "FAIL: appstreamcli validate --no-net $(basename "$metainfo") (exit $rc):"; echo "$out"; status=1
fi
exit $status
