#!/bin/sh
# Starts the installed program with a writable program folder.
#
# The program keeps its configuration, logs, prints, archive and the card
# terminal's settings in its program folder, and loads the terminal and QR
# libraries from there. The installed files are read-only, so the program
# folder is ORVIX_PROGRAM_DIR when set, else the user's
# ${XDG_DATA_HOME:-~/.local/share}/orvix-uctenky. A station whose operators
# share one folder sets ORVIX_PROGRAM_DIR for all of them.
set -eu

libdir="$(cd "$(dirname "$(readlink -f "$0")")/../lib/orvix-uctenky" && pwd)"
folder="${ORVIX_PROGRAM_DIR:-${XDG_DATA_HOME:-${HOME:?}/.local/share}/orvix-uctenky}"
mkdir -p "$folder"

# The shipped libraries and texts are linked in, so that an upgrade reaches the
# folder. A real file put there on purpose (a terminal maker's own library) stays.
for name in libtermlink.so libqrcodes.so "Co je noveho.txt"; do
  if [ -L "$folder/$name" ] || [ ! -e "$folder/$name" ]; then
    ln -sfn "$libdir/$name" "$folder/$name"
  fi
done

ORVIX_PROGRAM_DIR="$folder"
export ORVIX_PROGRAM_DIR
exec "$libdir/orvix-uctenky" "$@"
