# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# How the release and package scripts take the folder they write into, the
# private folder they work in, and publish into the one from the other: none
# of them deletes or overwrites what it did not make. Sourced; defines
# functions and nothing else. Needs options.sh (absolute); the scripts that
# make folders call release_settings (settings.sh), whose traps run clean_up.
# shellcheck shell=sh

# Sets $out to FOLDER, or DEFAULT when none is named, as absolute() takes it.
# The default folder (inside the clone) is made with its parents; a folder
# the caller names, only when its parent is there ($parents).
output_folder() { # DEFAULT [FOLDER]
  # shellcheck disable=SC2034 # the caller's
  out=''
  absolute out "${2:-$1}"
  parents=no
  [ $# = 2 ] || parents=yes
}

refuse() {
  echo "$(basename "$0"): $1; it is left as it is: name a new or an empty folder" >&2
  exit 2
}

# Prints FOLDER's name with its parent resolved by the kernel (cd -P), once:
# the links and "." or ".." on the way to the part that is there are taken
# away; the rest, still to be made, and the last name, which is not
# followed, may hold no "." or ".." (which would lead through a folder that
# is not there, or out of the folder named) and no empty name. A link on the
# way must be the user's or root's (a link another user made in a shared
# folder could lead anywhere). An x follows the name. Status 1 for such a
# name, 2 when the part that is there is no folder, 3 for another's link.
resolved() { # FOLDER
  missing='' there=$1
  while [ "${there%/}" != "$there" ]; do there=${there%/}; done
  # A folder that is there, named . or .. (the one called from), is resolved whole.
  case ${there##*/} in
  . | ..) [ -d "$there" ] && missing=. ;;
  esac
  while [ -n "$there" ] && { [ -z "$missing" ] || { [ ! -e "$there" ] && [ ! -L "$there" ]; }; }; do
    case ${there##*/} in
    . | .. | '') return 1 ;;
    esac
    missing=/${there##*/}$missing
    there=${there%/*}
  done
  prefix='' rest=${there#/}
  while [ -n "$rest" ]; do
    prefix=$prefix/${rest%%/*}
    case $rest in */*) rest=${rest#*/} ;; *) rest='' ;; esac
    if [ -L "$prefix" ]; then
      case $(stat -c %u -- "$prefix") in "$(id -u)" | 0) ;; *) return 3 ;; esac
    fi
  done
  there=$(cd -P -- "${there:-/}" 2>/dev/null && pwd -P && echo x) || return 2
  there=${there%?x}
  [ "$missing" != . ] || missing=''
  printf '%sx' "${there%/}$missing"
}

# Exits 2, saying why and what to do, unless FOLDER can be taken as this
# run's own; else makes it if absent (its parents too when $parents is yes),
# locks it (hold_lock: a second run into it is refused, never silently
# mixed with the first) and sets $claimed to its resolved name, the one name
# used from then on, $claimed_identity to its device and inode, and the
# variable named MADE to it when this run made it (and MADE_above to the
# first of the parents it made), for clean_up. Taken: a new folder, made
# here (a name another user makes first is refused), or a folder that is
# there, empty (or holding only what a killed run left while publishing,
# which goes), a folder and no link, owned by the user running the script
# and writable by nobody else. Every folder from / to it must be the user's
# or root's, and writable by nobody else unless sticky (the rule OpenSSH
# applies to ~/.ssh): nobody else may then rename it, or a folder on its
# way, and put another in its place. The name must leave room for what is
# written under it; TMPDIR may not lie in it. What is there is somebody's,
# and is left as it is.
claim_folder() { # FOLDER MADE
  given=$1 made_above=''
  claimed=$(resolved "$given") || case $? in
  1) refuse "$given leads through a folder that is not there, or out of the one named (.. or .)" ;;
  2) refuse "$given cannot be made: a name on its way is not a folder" ;;
  *) refuse "$given leads through a link another user made" ;;
  esac
  claimed=${claimed%x}
  [ -n "$claimed" ] || refuse "/ is not a folder to write into"
  above=${claimed%/*}
  [ -n "$above" ] || above=/
  there=$above
  while [ ! -e "$there" ]; do there=${there%/*}; done
  [ -n "$there" ] || there=/
  [ "$there" = "$above" ] || [ "$parents" = yes ] || refuse "$given cannot be made: $above is not there (make it first)"
  if [ ! -d "$there" ] || [ ! -w "$there" ] || [ ! -x "$there" ]; then
    refuse "$given cannot be made: $there is not a folder this script may write in"
  fi
  if ! longest_name=$(getconf NAME_MAX "$there") || ! longest_path=$(getconf PATH_MAX "$there"); then
    refuse "$given: the file system's limits on names cannot be read"
  fi
  rest=${claimed#"${there%/}"}
  while [ -n "$rest" ]; do
    rest=${rest#/}
    part=${rest%%/*}
    [ ${#part} -le "$longest_name" ] || refuse "$given has a name longer than the file system takes ($longest_name bytes)"
    rest=${rest#"$part"}
  done
  # Room for the private folder and the longest file name written in it.
  [ $((${#claimed} + 160)) -lt "$longest_path" ] || refuse "$given is too long a path for the files in it ($longest_path bytes in all)"
  temporary=$(cd -P -- "${TMPDIR:-/tmp}" 2>/dev/null && pwd -P) || refuse "TMPDIR=$TMPDIR is not a folder"
  case ${temporary%/}/ in
  "$claimed"/*) refuse "TMPDIR=$TMPDIR is $given or inside it: name a temporary folder outside it" ;;
  esac
  unsafe=$(unsafe_on_path "$there") ||
    refuse "$given is in $unsafe ($(stat -c '%U, %A' -- "$unsafe")), where another user may rename what it holds: name a folder whose every folder up to / is yours or root's, and writable by others only when sticky"
  if [ -e "$claimed" ] || [ -L "$claimed" ]; then
    if [ ! -d "$claimed" ] || [ -L "$claimed" ]; then refuse "$given is not an empty folder"; fi
    listing=$(ls -A -- "$claimed" 2>/dev/null) || refuse "$given is not an empty folder (it cannot be listed, so it may hold anything)"
    [ -z "$listing" ] || killed_run_left "$claimed" || refuse "$given is not an empty folder"
    if [ ! -w "$claimed" ] || [ ! -x "$claimed" ]; then refuse "$given is not a folder this script may write in"; fi
    owned_here "$claimed" || refuse "$given is not an empty folder of the user running this script (owner $(stat -c %U -- "$claimed"), mode $(stat -c %A -- "$claimed"))"
    claimed_identity=$(stat -c %d:%i -- "$claimed")
  else
    if [ "$there" != "$above" ]; then
      made_above=${claimed#"${there%/}"/}
      made_above=${there%/}/${made_above%%/*}
      mkdir -p -- "$above" || refuse "$given cannot be made"
    fi
    mkdir -- "$claimed" 2>/dev/null || refuse "$given cannot be made, or another made it meanwhile"
    claimed_identity=$(stat -c %d:%i -- "$claimed")
    eval "$2=\$claimed ${2}_above=\$made_above ${2}_identity=\$claimed_identity"
  fi
  hold_lock "$claimed" || {
    eval "$2=''"
    refuse "$given is taken by another run that writes into it"
  }
  if killed_run_left "$claimed"; then
    echo "$(basename "$0"): $given holds what a run killed while publishing left (a .incoming folder, and links to its files): removed" >&2
    (cd -P -- "$claimed" && [ "$(stat -c %d:%i .)" = "$claimed_identity" ] && for entry in * .*; do
      case $entry in . | .. | .incoming.*) ;; *) [ ! -e "$entry" ] || rm -f -- "$entry" ;; esac
    done && rm -rf -- .incoming.*) || refuse "$given: what a killed run left could not be removed"
  fi
  # Made or taken, it must still be the same folder, ours, and empty.
  if [ ! -d "$claimed" ] || [ -L "$claimed" ] || ! owned_here "$claimed" || [ -n "$(ls -A -- "$claimed")" ] ||
    [ "$(stat -c %d:%i -- "$claimed")" != "$claimed_identity" ]; then
    refuse "$given was changed by another while it was taken"
  fi
}

# Prints the first folder from / to FOLDER (resolved, there) that another
# user may write in, or that is another's, and exits 1; exits 0 when there
# is none: each is root's or the user's, and writable by nobody else unless
# sticky.
unsafe_on_path() { # FOLDER
  path=${1%/}
  while :; do
    info=$(stat -c '%u %A' -- "${path:-/}") || return 1
    case ${info%% *} in "$(id -u)" | 0) ;; *) echo "${path:-/}" && return 1 ;; esac
    case ${info#* } in
    *t | *T) ;;
    ?????w???? | ????????w?) echo "${path:-/}" && return 1 ;;
    esac
    [ -n "$path" ] || return 0
    path=${path%/*}
  done
}

# Locks FOLDER (flock) for as long as the script runs. A process of its own
# holds the lock, and ends within a second of the script however the script
# ends (SIGKILL too): the lock's descriptor is that process's alone, so
# nothing the script starts can keep the folder locked after it. A run
# killed just before waits for that second. Status 1 when another run holds it.
hold_lock() { # FOLDER
  held=$( (exec 9<"$1" && flock -w 2 9 && trap '' HUP INT TERM && echo held && exec >/dev/null 2>&1 </dev/null &&
    while kill -0 $$ 2>/dev/null; do sleep 1; done) &)
  [ "$held" = held ]
}

# Whether FOLDER holds what a run killed while publishing (publish) left, and
# nothing else: its .incoming folders, the user's, and files that are the
# same files as one of those folders holds.
killed_run_left() { # FOLDER
  (cd -P -- "$1" 2>/dev/null || exit 1
    found=no
    for entry in .incoming.* * .*; do
      case $entry in . | ..) continue ;; esac
      [ -e "$entry" ] || [ -L "$entry" ] || continue
      case $entry in
      .incoming.*)
        [ -d "$entry" ] && [ ! -L "$entry" ] && [ "$(stat -c %u -- "$entry")" = "$(id -u)" ] || exit 1
        found=yes
        ;;
      *)
        same=no
        for folder in .incoming.*; do
          if [ -f "$entry" ] && [ ! -L "$entry" ] &&
            [ "$(stat -c %d:%i -- "$entry")" = "$(stat -c %d:%i -- "$folder/$entry" 2>/dev/null)" ]; then same=yes; fi
        done
        [ $same = yes ] || exit 1
        ;;
      esac
    done
    [ $found = yes ])
}

# The output folder, claimed (claim_folder) as $out, private (mode 700) while
# the script works: what is not published yet is nobody else's to read.
# Its mode is put back when it is published, or when the run ends without
# publishing.
claim_output() { # FOLDER
  claim_folder "$1" made_out
  out=$claimed out_identity=$claimed_identity
  out_mode=$(stat -c %a -- "$out")
  chmod 700 -- "$out"
}

# Whether FOLDER is owned by the user running the script, and writable by no one else.
owned_here() { # FOLDER
  [ "$(stat -c %u -- "$1")" = "$(id -u)" ] || return 1
  case $(stat -c %A -- "$1") in
  ?????w???? | ????????w?) return 1 ;;
  esac
}

# Makes the private work folder, $work, removed when the script ends however
# it ends: at its end, or by HUP, INT or TERM (on which dash runs no EXIT trap
# of its own). What the script starts makes its temporary files in it too.
make_work() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/area-$1.XXXXXXXX")
  made_work=$work
  mkdir "$work/tmp"
  TMPDIR=$work/tmp
  export TMPDIR
}

# At the end, however the script ends: its work folder goes; unless it has
# published, the output folder is as it was: the private folder in it goes;
# one this run made is removed (and the parents it made, once empty), one it
# took gets its mode back, each only while it is still the folder this run
# made or took (same device and inode).
clean_up() {
  [ -z "${made_work-}" ] || rm -rf -- "$made_work"
  [ -z "${incoming-}" ] || rm -rf -- "$incoming"
  [ -z "${made_beside-}" ] || rm -rf -- "$made_beside"
  if [ -n "${out_identity-}" ] && [ "${published-}" != yes ] &&
    [ "$(stat -c %d:%i -- "$out" 2>/dev/null)" = "$out_identity" ]; then
    if [ -n "${made_out-}" ]; then
      rmdir -- "$made_out" 2>/dev/null || true
      made=$made_out
      while [ -n "${made_out_above-}" ] && [ "$made" != "$made_out_above" ] && made=${made%/*} &&
        [ "$(stat -c %u -- "$made" 2>/dev/null)" = "$(id -u)" ] && rmdir -- "$made" 2>/dev/null; do :; done
    else
      chmod "$out_mode" -- "$out" 2>/dev/null || true
    fi
  elif [ -n "${made_out-}" ] && [ "${published-}" != yes ] && [ "$(stat -c %d:%i -- "$made_out" 2>/dev/null)" = "${made_out_identity-}" ]; then
    rmdir -- "$made_out" 2>/dev/null || true
  fi
  if [ -n "${made_kept-}" ] && [ "$(stat -c %d:%i -- "$made_kept" 2>/dev/null)" = "${made_kept_identity-}" ]; then
    rmdir -- "$made_kept" 2>/dev/null || true
  fi
}

# Exits 1 unless FILE is whole: not empty, and an archive that reads to its end.
whole() { # FILE
  [ -s "$1" ] || { echo "$(basename "$0"): $1 is empty" >&2; return 1; }
  case $1 in
  *.tar.gz) gzip -t -- "$1" && tar -tzf "$1" >/dev/null ;;
  *.tar.xz) xz -t -- "$1" ;;
  *.zip) unzip -tqq "$1" >/dev/null ;;
  *.deb) dpkg-deb --contents "$1" >/dev/null ;;
  *.rpm) rpm -K --nosignature "$1" >/dev/null ;;
  esac || { echo "$(basename "$0"): $1 does not read to its end" >&2; return 1; }
}

# Copies FILE... into the claimed folder $out, all or nothing: into a
# private folder inside it first, each checked whole (with --sums,
# SHA256SUMS over exactly those files in their order), then all linked into
# place in one step (publish_step). A failure, or a signal before that
# step, leaves $out empty, or absent if this run made it; HUP, INT or TERM
# during it are answered once it is done (the release is whole); a run
# killed (SIGKILL) while copying leaves the private folder, which the next
# run into $out removes.
publish() { # [--sums] FILE...
  sums=no
  [ "$1" != --sums ] || { sums=yes && shift; }
  incoming=$(mktemp -d "$out/.incoming.XXXXXXXX")
  for file in "$@"; do
    cp -- "$file" "$incoming/"
    whole "$incoming/${file##*/}" || exit 1
  done
  if [ $sums = yes ]; then
    (cd "$incoming" && for file in "$@"; do sha256sum -- "${file##*/}" || exit 1; done >SHA256SUMS) || exit 1
    set -- "$@" SHA256SUMS
  fi
  stopped=''
  trap 'stopped=yes' HUP INT TERM
  publish_step "$out" "$out_identity" "$out_mode" "$incoming" "$@" || exit 1
  published=yes incoming=''
  trap 'exit 1' HUP INT TERM
  [ "$(stat -c %d:%i -- "$out" 2>/dev/null)" = "$out_identity" ] || {
    echo "$(basename "$0"): $out was replaced by another folder while this run published into it" >&2
    exit 1
  }
  if [ -n "$stopped" ]; then
    echo "$(basename "$0"): stopped by a signal once the files were published, whole, in $out" >&2
    exit 1
  fi
}

# Links each FILE's name in INCOMING, a folder in FOLDER, into FOLDER (ln
# refuses a name that is there, be it a link or a device), gives FOLDER the
# mode MODE and removes INCOMING: all or, on a failure, none of the names.
# It runs in a session of its own with HUP, INT and TERM ignored (as does
# what it starts), so that neither a signal to the script nor the end of
# its process group (Ctrl-C, SIGKILL of the group) stops it halfway; it
# works in FOLDER as it found it, by device and inode IDENTITY, whatever is
# renamed meanwhile.
publish_step() { # FOLDER IDENTITY MODE INCOMING FILE...
  # shellcheck disable=SC2016 # expanded by the inner shell
  setsid -w sh -c 'trap "" HUP INT TERM
    cd -P -- "$1" && [ "$(stat -c %d:%i .)" = "$2" ] || { echo "$0: $1 is no longer the folder this run took" >&2; exit 1; }
    mode=$3 incoming=${4##*/}
    shift 4
    for file in "$@"; do
      ln -- "$incoming/${file##*/}" "${file##*/}" && continue
      for file in "$@"; do
        [ "$(stat -c %d:%i -- "${file##*/}" 2>/dev/null)" != "$(stat -c %d:%i -- "$incoming/${file##*/}")" ] || rm -f -- "${file##*/}"
      done
      exit 1
    done
    chmod "$mode" . && rm -rf -- "$incoming"' "$(basename "$0")" "$@"
}

# Puts a copy of FILE at TARGET, where nothing may be (a file, a link, a
# device: none is overwritten): copied whole into a private folder beside
# TARGET, then linked into place (ln refuses any name that is there), so
# that TARGET is whole or absent. Exits 1, saying so, when TARGET is there.
put_new() { # FILE TARGET
  beside=$(mktemp -d "$(dirname -- "$2")/.incoming.XXXXXXXX")
  made_beside=$beside
  cp -- "$1" "$beside/new"
  ln -- "$beside/new" "$2" 2>/dev/null || {
    echo "$(basename "$0"): $2 is there already: it is left as it is (remove it first, or name another)" >&2
    exit 1
  }
  rm -rf -- "$beside"
  made_beside=''
}
