#!/usr/bin/env bash
# Each folder of the program is a layer that builds on the ones below it and knows nothing of
# those above: the core never reaches the window or the command line, the file format never
# the document, the simulated device never the file format. This reads every project include
# of every folder and names each one that reaches a folder it may not.
# Usage: layer_includes.sh SOURCE_ROOT
set -euo pipefail
root=$1

# The folders each folder may include from, besides its own.
declare -A below=(
  [strtools]=""
  [model]="strtools"
  [fileio]="strtools"
  [engine]=""
  [menufile]="strtools model fileio"
  [menusim]="strtools engine"
  [project]="strtools model fileio menufile"
  [document]="strtools model fileio menufile engine menusim"
  [cli]="strtools model fileio menufile engine menusim project document"
  [ui]="strtools model fileio menufile engine menusim project document"
)

found=0
read=0
for layer in "${!below[@]}"; do
  [ -d "$root/$layer" ] || continue
  allowed=" $layer ${below[$layer]} "
  while IFS= read -r -d '' file; do
    read=$((read + 1))
    while IFS= read -r included; do
      folder=${included%%/*}
      # Only the program's own folders are layers; Qt's, the system's and the library's are not.
      [ -n "${below[$folder]+known}" ] || continue
      if [[ $allowed != *" $folder "* ]]; then
        echo "${file#"$root"/}: includes \"$included\", from $folder/, above $layer/"
        found=1
      fi
    done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+\/[^"]+)".*/\1/p' "$file")
  done < <(find "$root/$layer" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) -print0)
done

[ $read -gt 0 ] || { echo "no sources under $root" >&2; exit 1; }
if [ $found -ne 0 ]; then exit 1; fi
echo "no folder includes from a folder above it ($read files read)"
