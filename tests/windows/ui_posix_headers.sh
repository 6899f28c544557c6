#!/usr/bin/env bash
# The window is to build with Qt for Windows from the same sources, and no compiler here can
# show that it does. This checks the part that can be seen: no file of ui/, and no project
# header it reaches, includes a POSIX or Linux header outside an "#ifndef _WIN32" branch.
# Usage: ui_posix_headers.sh SOURCE_ROOT
set -euo pipefail
root=$1

posix='^(unistd|fcntl|dirent|dlfcn|grp|pwd|poll|pthread|sched|semaphore|spawn|syslog|termios|malloc|features|execinfo|libgen|glob|fnmatch|wordexp|strings|mntent|utmp|netdb|ifaddrs)\.h$|^(sys|linux|asm|netinet|arpa|bits|X11|xcb)/'

# The includes of a file that Windows would compile: lines in a POSIX-only branch are left out.
windows_includes() {
  awk '
    /^[ \t]*#[ \t]*ifndef[ \t]+_WIN32/ || /^[ \t]*#[ \t]*if[ \t]+!defined\(_WIN32\)/ {
      stack[++depth] = "posix"; next }
    /^[ \t]*#[ \t]*ifdef[ \t]+_WIN32/ || /^[ \t]*#[ \t]*if[ \t]+defined\(_WIN32\)/ {
      stack[++depth] = "windows"; next }
    /^[ \t]*#[ \t]*if/ { stack[++depth] = "other"; next }
    /^[ \t]*#[ \t]*else/ {
      if (stack[depth] == "posix") stack[depth] = "windows"
      else if (stack[depth] == "windows") stack[depth] = "posix"
      next }
    /^[ \t]*#[ \t]*endif/ { depth--; next }
    /^[ \t]*#[ \t]*include/ {
      for (i = 1; i <= depth; i++) if (stack[i] == "posix") next
      print
    }' "$1"
}

declare -A seen=()
queue=()
while IFS= read -r -d '' file; do queue+=("$file"); done < <(
  find "$root/ui" -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
[ ${#queue[@]} -gt 0 ] || { echo "no sources under $root/ui" >&2; exit 1; }

found=0
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  [ -n "${seen[$file]:-}" ] && continue
  seen[$file]=1
  while IFS= read -r line; do
    if [[ $line =~ \<([^>]+)\> ]]; then
      header=${BASH_REMATCH[1]}
      if [[ $header =~ $posix ]]; then
        echo "${file#"$root"/}: includes <$header>, which Windows does not have"
        found=1
      fi
    elif [[ $line =~ \"([^\"]+)\" ]]; then
      # The project's own headers are followed; Qt's and the library's are not ours to check.
      for candidate in "$root/${BASH_REMATCH[1]}" "$(dirname "$file")/${BASH_REMATCH[1]}"; do
        if [ -f "$candidate" ]; then
          queue+=("$(realpath "$candidate")")
          break
        fi
      done
    fi
  done < <(windows_includes "$file")
done

if [ $found -ne 0 ]; then exit 1; fi
echo "ui/ and the headers it reaches include no POSIX header (${#seen[@]} files read)"
