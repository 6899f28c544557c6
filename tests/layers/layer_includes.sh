#!/usr/bin/env bash
# Each folder of the program is a layer that builds on the ones below it and knows nothing of
# those above: the core never reaches the window or the command line, the file format never
# the document, the simulated device never the file format; within the window, each room of
# ui/ includes only the rooms below it. This reads every project include of every folder and
# names each one that reaches a folder it may not, and each folder the table does not place.
# Usage: layer_includes.sh SOURCE_ROOT
set -euo pipefail
root=$1

# The folders each folder may include from, besides its own.
core="strtools model fileio engine menufile menusim pofile project document"
declare -A below=(
  [strtools]=""
  [model]="strtools"
  [fileio]="strtools"
  [engine]=""
  [menufile]="strtools model fileio"
  [menusim]="strtools engine"
  [pofile]="strtools"
  [project]="strtools model fileio menufile"
  [document]="strtools model fileio menufile engine menusim"
  [cli]="$core"
  [ui/text]="$core"
  [ui/settings]="$core"
  [ui/dialogs]="$core ui/text"
  [ui/clipboard]="$core ui/text"
  [ui/document]="$core ui/text ui/settings ui/dialogs ui/clipboard"
  [ui/widgets]="$core ui/text ui/settings ui/dialogs ui/clipboard ui/document"
  [ui/properties]="$core ui/text ui/settings ui/dialogs ui/clipboard ui/document ui/widgets"
  [ui]="$core ui/text ui/settings ui/dialogs ui/clipboard ui/document ui/widgets ui/properties"
)

# The layer a project include names: a room of ui/ by two parts, every other folder by one.
layer_of() {
  case $1 in
    ui/*/*) echo "${1%/*}" ;;
    *) echo "${1%%/*}" ;;
  esac
}

found=0
read=0
for layer in "${!below[@]}"; do
  [ -d "$root/$layer" ] || continue
  allowed=" $layer ${below[$layer]} "
  # ui/'s own files are those at its top; its rooms are layers of their own.
  depth=()
  [ "$layer" = ui ] && depth=(-maxdepth 1)
  while IFS= read -r -d '' file; do
    read=$((read + 1))
    while IFS= read -r included; do
      folder=$(layer_of "$included")
      # Only the program's own folders are layers; Qt's, the system's and the library's are not.
      [ -n "${below[$folder]+known}" ] || continue
      if [[ $allowed != *" $folder "* ]]; then
        echo "${file#"$root"/}: includes \"$included\", from $folder/, above $layer/"
        found=1
      fi
    done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+\/[^"]+)".*/\1/p' "$file")
  done < <(find "$root/$layer" "${depth[@]}" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) -print0)
done

# A new room of ui/ is placed in the table on purpose, or its includes would go unchecked.
if [ -d "$root/ui" ]; then
  for room in "$root"/ui/*/; do
    room=ui/$(basename "$room")
    [ -n "${below[$room]+known}" ] || { echo "$room/: a room of ui/ the table does not place"; found=1; }
  done
fi

[ $read -gt 0 ] || { echo "no sources under $root" >&2; exit 1; }
if [ $found -ne 0 ]; then exit 1; fi
echo "no folder includes from a folder above it ($read files read)"
