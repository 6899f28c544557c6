#!/usr/bin/env bash
# Each folder of the product includes only from itself and the folders below it, as the table
# says: the core never reaches up into the window or the command line, and the rooms of ui/
# never reach up into the rooms that use them. A new include across folders must be added here
# on purpose, with its direction thought through.
# Usage: check_includes.sh SOURCE_DIR
set -euo pipefail
cd "$1"

# folder: the folders it may include from, besides itself
declare -A below=(
  [strtools]=""
  [model]="strtools"
  [fileio]=""
  [engine]=""
  [pofile]="strtools"
  [menufile]="fileio model strtools"
  [menusim]="engine menufile model strtools"
  [problems]="fileio menufile menusim model strtools"
  [project]="fileio menufile model strtools"
  [cli]="fileio menufile menusim model problems project strtools"
  [ui/text]="model strtools"
  [ui/settings]="fileio model strtools"
  [ui/dialogs]="ui/text menufile model strtools"
  [ui/clipboard]="ui/text model strtools"
  [ui/document]="ui/text ui/settings ui/dialogs ui/clipboard fileio menufile menusim model problems project strtools"
  [ui/widgets]="ui/text ui/settings ui/dialogs ui/clipboard ui/document fileio menufile menusim model problems project strtools"
  [ui]="ui/text ui/settings ui/dialogs ui/clipboard ui/document ui/widgets fileio menufile menusim model problems project strtools"
)

# The folder an include names: ui's rooms by two parts, the rest by one.
folder_of() {
  case $1 in
    ui/*/*) echo "${1%/*}" ;;
    */*) echo "${1%%/*}" ;;
    *) echo "" ;;
  esac
}

status=0
for folder in "${!below[@]}"; do
  [ -d "$folder" ] || { echo "$folder: listed here but not in the tree" >&2; status=1; continue; }
  # ui's own files only at its top: its rooms are checked as folders of their own.
  depth=100
  [ "$folder" = ui ] && depth=1
  while IFS= read -r file; do
    while IFS= read -r include; do
      target=$(folder_of "$include")
      [ -n "$target" ] && [ "$target" != "$folder" ] || continue
      case " ${below[$folder]} " in
        *" $target "*) ;;
        *) echo "$file includes \"$include\": $folder may not include from $target" >&2; status=1 ;;
      esac
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  done < <(find "$folder" -maxdepth "$depth" -type f \( -name '*.h' -o -name '*.c' -o -name '*.cpp' \))
done

# Every folder of ui/ is a room the table knows, so that a new one is placed on purpose.
for room in ui/*/; do
  room=${room%/}
  [ -n "${below[$room]+set}" ] || { echo "$room: a room of ui/ the table does not place" >&2; status=1; }
done
exit $status
