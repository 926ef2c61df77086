#!/bin/sh
# Runs COMMAND as another user on another machine would, for the check that
# the release files do not depend on who makes them or where: in FOLDER
# (made here), under another user id and host name (namespaces of its own,
# unshare), with umask 077 and another time zone, locale and home folder.
# Usage: vary.sh FOLDER COMMAND...
set -eu
folder=$1
shift
mkdir -p "$folder/home"
cd "$folder"
umask 077
TZ=Pacific/Chatham LANG=C.UTF-8 LC_ALL=C.UTF-8 HOME=$folder/home
export TZ LANG LC_ALL HOME
echo "as user $(id -u) on $(hostname), then as user 4242 on area-elsewhere; umask $(umask), TZ $TZ, LC_ALL $LC_ALL, in $folder"
# Root in a user namespace of its own may name its host; the command then
# runs as user 4242 in a namespace inside that one.
# shellcheck disable=SC2016 # expanded by the inner shell
exec unshare --user --map-root-user --uts \
  sh -c 'hostname area-elsewhere && exec unshare --user --map-user=4242 --map-group=4242 "$@"' sh "$@"
