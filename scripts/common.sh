# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# Sourced by the release and package scripts (not run on its own): how they
# take the folder they write into, the private folder they work in, and the
# version they build. None of them deletes or overwrites what it did not make.
# shellcheck shell=sh

# What these scripts make is for everybody to read, whatever the caller's
# umask: the packages and archives record the modes of the files they hold.
umask 022
# cd goes where it is told, silently, whatever the caller's CDPATH.
unset CDPATH
# A relative TMPDIR is taken from where the script was called, once: the
# scripts and what they start change folders.
case ${TMPDIR-} in
'' | /*) ;;
*) TMPDIR=$PWD/$TMPDIR && export TMPDIR ;;
esac

# What the builder has set cannot change the release files or leak into
# them. Every text tool parses, sorts and matches as in the C locale. The
# compilers, their flags and the build tools' settings are the ones the
# scripts and the packaging give: the caller's are set aside, and so are
# DEB_BUILD_OPTIONS and DEB_BUILD_PROFILES (a release runs the package
# builds' tests; "nocheck" would skip them), said when set.
LC_ALL=C
export LC_ALL
unset LANGUAGE
case ${DEB_BUILD_OPTIONS-}${DEB_BUILD_PROFILES-} in
'') ;;
*) echo "$(basename "$0"): DEB_BUILD_OPTIONS and DEB_BUILD_PROFILES are set aside: the packages are built as released, tests included" >&2 ;;
esac
# (A name is taken from each line of env that starts like one.)
for name in $(env | sed -n 's/^\(DEB_[A-Za-z0-9_]*\|DPKG_[A-Za-z0-9_]*\|CMAKE_[A-Za-z0-9_]*\|GTEST_[A-Za-z0-9_]*\|RPM_[A-Za-z0-9_]*\)=.*/\1/p'); do
  unset "$name"
done
unset CC CXX CPP AS ASMFLAGS CFLAGS CXXFLAGS CPPFLAGS LDFLAGS LDLIBS MAKEFLAGS MFLAGS GNUMAKEFLAGS \
  GCC_EXEC_PREFIX COMPILER_PATH LIBRARY_PATH CPATH C_INCLUDE_PATH CPLUS_INCLUDE_PATH DEPENDENCIES_OUTPUT SUNPRO_DEPENDENCIES
# git reads the clone at the top of the tree and its last commit as they
# are, whatever the caller's git settings: no GIT_DIR, GIT_INDEX_FILE or
# other variable of git's; no global or system configuration, attributes or
# replacement objects; line ends, umask and attributes file fixed for every
# git command (as configuration given on the command line, which the
# clone's own cannot override). The folders the user trusts (safe.directory)
# are still trusted.
# (Read once, from the caller's configuration: a script run again in the
# allowed environment, or started by another, has them in
# AREA_SAFE_DIRECTORIES.)
if [ -n "${AREA_SAFE_DIRECTORIES+set}" ]; then
  trusted=$AREA_SAFE_DIRECTORIES
else
  # (git sees the caller's home and nothing else of its environment.)
  trusted=$(for scope in --global --system; do
    env -i PATH="$PATH" ${HOME+"HOME=$HOME"} ${XDG_CONFIG_HOME+"XDG_CONFIG_HOME=$XDG_CONFIG_HOME"} \
      git config "$scope" --get-all safe.directory 2>/dev/null
  done) || true
fi
AREA_SAFE_DIRECTORIES=$trusted
export AREA_SAFE_DIRECTORIES
for name in $(env | sed -n 's/^\(GIT_[A-Za-z0-9_]*\)=.*/\1/p'); do
  unset "$name"
done
GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null GIT_ATTR_NOSYSTEM=1 GIT_NO_REPLACE_OBJECTS=1
export GIT_CONFIG_NOSYSTEM GIT_CONFIG_GLOBAL GIT_ATTR_NOSYSTEM GIT_NO_REPLACE_OBJECTS
GIT_CONFIG_COUNT=0
for setting in core.attributesFile=/dev/null core.autocrlf=false core.eol=lf core.safecrlf=false tar.umask=0022 \
  log.showSignature=false; do
  export "GIT_CONFIG_KEY_$GIT_CONFIG_COUNT=${setting%%=*}" "GIT_CONFIG_VALUE_$GIT_CONFIG_COUNT=${setting#*=}"
  GIT_CONFIG_COUNT=$((GIT_CONFIG_COUNT + 1))
done
while IFS= read -r trusted_folder; do
  [ -n "$trusted_folder" ] || continue
  export "GIT_CONFIG_KEY_$GIT_CONFIG_COUNT=safe.directory" "GIT_CONFIG_VALUE_$GIT_CONFIG_COUNT=$trusted_folder"
  GIT_CONFIG_COUNT=$((GIT_CONFIG_COUNT + 1))
done <<EOF
$trusted
EOF
export GIT_CONFIG_COUNT

# The caller's variables that reach the release scripts and every tool they
# start, by script; the one place that names them. Any other (GZIP,
# TAR_OPTIONS, ZIPOPT, ZIP, one nobody thought of) could change what the
# tools make, or how, so it never reaches them: allowed_environment.
allowed_variables() {
  echo PATH TMPDIR SOURCE_DATE_EPOCH AREA_SAFE_DIRECTORIES AREA_DATE_SAID
  # Signing asks for the keys' passphrases, on the terminal or the desktop.
  case ${0##*/} in
  sign-release.sh) echo HOME GNUPGHOME GPG_TTY TERM DISPLAY WAYLAND_DISPLAY XAUTHORITY ;;
  esac
}
# Called by each script first, with its arguments: unless its environment
# holds the allowed variables alone (with those this file sets as it is
# read, and PWD, which the shell sets), runs the script again at once with
# them alone (env -i), so that everything it starts has an environment set
# from nothing.
allowed_environment() { # ARGUMENT...
  kept=$(allowed_variables)
  # shellcheck disable=SC2086 # one word a name
  pattern="$(echo $kept LC_ALL PWD GIT_CONFIG_NOSYSTEM GIT_CONFIG_GLOBAL GIT_ATTR_NOSYSTEM GIT_NO_REPLACE_OBJECTS | tr ' ' '|')"
  if ! env -0 | sed -z 's/=.*//' | tr '\0\n' '\n?' | grep -qvxE "($pattern|GIT_CONFIG_(COUNT|KEY_[0-9]+|VALUE_[0-9]+))"; then
    return 0
  fi
  set -- sh "$0" "$@"
  for name in $kept; do
    eval "[ -z \"\${$name+set}\" ] || set -- \"$name=\$$name\" \"\$@\""
  done
  exec env -i "$@"
}

# Sets VARIABLE to PATH, taken relative to where the script was called from
# (a name that ends in a newline keeps it, which a command substitution
# would drop).
absolute() { # VARIABLE PATH
  case $2 in
  /*) eval "$1=\$2" ;;
  *) eval "$1=\$PWD/\$2" ;;
  esac
}

# The one loop over a script's options. Each script declares them: a word
# --NAME=VARIABLE for an option that takes a path (VARIABLE set to it, taken
# as absolute() takes it; empty when not given), --NAME:VARIABLE for one that
# takes any other value (set to it as given), a word --NAME for one that
# takes none (the variable NAME set to yes when given, no otherwise). The
# options come before the operands; -- ends them. --help prints USAGE and
# exits 0; an option not declared, one without its value, or fewer than
# MIN or more than MAX operands exits 2 with USAGE. Sets $options_read to
# the number of words the caller shifts away before its operands.
read_options() { # USAGE MIN MAX DECLARATIONS ARGUMENT...
  options_usage=$1 options_min=$2 options_max=$3 options_declared=$4
  shift 4
  for declared in $options_declared; do
    case $declared in
    *=*) eval "${declared#*=}=''" ;;
    *:*) eval "${declared#*:}=''" ;;
    *) eval "${declared#--}=no" ;;
    esac
  done
  options_read=0
  while [ $# -gt 0 ]; do
    case $1 in
    --help)
      echo "$options_usage"
      exit 0
      ;;
    --)
      options_read=$((options_read + 1))
      shift
      break
      ;;
    -?*) ;;
    *) break ;;
    esac
    found=''
    for declared in $options_declared; do
      name=${declared%%=*}
      [ "${name%%:*}" != "$1" ] || found=$declared
    done
    case $found in
    '') usage_error ;;
    *=*)
      [ $# -gt 1 ] || usage_error
      absolute "${found#*=}" "$2"
      options_read=$((options_read + 1))
      shift
      ;;
    *:*)
      [ $# -gt 1 ] || usage_error
      eval "${found#*:}=\$2"
      options_read=$((options_read + 1))
      shift
      ;;
    *) eval "${found#--}=yes" ;;
    esac
    options_read=$((options_read + 1))
    shift
  done
  if [ $# -lt "$options_min" ] || [ $# -gt "$options_max" ]; then usage_error; fi
}
usage_error() {
  echo "$options_usage" >&2
  exit 2
}
# Says what stops the script, and exits 2.
give_up() { # WHY
  echo "$(basename "$0"): $1" >&2
  exit 2
}

# Prints, for each row of the table of Linux machines,
# SOURCE/cmake/linux-targets.txt, the columns named, in the order named,
# one row a line. The table's first line that is not a comment names its
# columns; a column it does not have exits 2.
linux_targets() { # SOURCE COLUMN...
  table=$1/cmake/linux-targets.txt
  shift
  awk -v wanted="$*" -v table="$table" '
    /^[[:space:]]*(#|$)/ { next }
    !named {
      for (i = 1; i <= NF; i++) column[$i] = i
      count = split(wanted, name, " ")
      for (i = 1; i <= count; i++) if (!(name[i] in column)) { print table " has no column " name[i] > "/dev/stderr"; exit 2 }
      named = 1
      next
    }
    {
      row = ""
      for (i = 1; i <= count; i++) row = row (i > 1 ? " " : "") $column[name[i]]
      print row
    }' "$table"
}

# Prints the column COLUMN of the row NAME of the table; exits 2 when there
# is no such row.
linux_target() { # SOURCE NAME COLUMN
  value=$(linux_targets "$1" name "$3" | awk -v name="$2" '$1 == name { print $2 }')
  [ -n "$value" ] || give_up "$1/cmake/linux-targets.txt has no machine $2"
  printf '%s\n' "$value"
}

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

# Exits 2 before any build, naming the Debian package to install, unless
# every TOOL (a command, with its package after a colon) is found.
need_tools() { # TOOL:PACKAGE...
  lacking=''
  for tool in "$@"; do
    command -v "${tool%%:*}" >/dev/null 2>&1 || lacking="$lacking ${tool%%:*} (package ${tool#*:})"
  done
  [ -z "$lacking" ] || {
    echo "$(basename "$0"): not found:$lacking; install them (apt-get install), or all of them with sh scripts/install-packages.sh test" >&2
    exit 2
  }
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
trap clean_up EXIT
trap 'exit 1' HUP INT TERM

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

# The version that the text of CMakeLists.txt, on standard input, gives.
version_in() {
  sed -n 's/^project(area VERSION \([0-9.]*\).*/\1/p'
}

# The version of the last commit of the clone at TOP. git says why when it
# cannot read it (a clone it distrusts, say), and the script ends there.
committed_version() {
  committed=$(git -C "$1" show HEAD:CMakeLists.txt) || exit 1
  printf '%s\n' "$committed" | version_in
}

# Writes to FILE the tar archive of TREE (HEAD, HEAD:debian) of the last
# commit of the clone at TOP, each name after PREFIX, with the commit's own
# attributes alone: attributes of the clone's own (export-ignore,
# export-subst, filters) or grafts are refused.
export_commit() { # TOP TREE PREFIX FILE
  for own in info/attributes info/grafts; do
    own=$(git -C "$1" rev-parse --path-format=absolute --git-path "$own") || exit 1
    if [ -s "$own" ]; then
      echo "$(basename "$0"): $own would change what is taken from the commit; move it away and run again" >&2
      exit 2
    fi
  done
  git -C "$1" archive --format=tar --prefix="$3" --output="$4" "$2"
}

# The version in the name of a source tarball, area-VERSION.tar.gz.
tarball_version() {
  name=$(basename "$1")
  name=${name#area-}
  name=${name%.tar.gz}
  case $name in
  '' | *[!0-9.]*)
    echo "$(basename "$0"): $1 is not named area-VERSION.tar.gz" >&2
    exit 2
    ;;
  esac
  printf '%s\n' "$name"
}

# For the package scripts, after make_work: the source tarball they were
# given in $tarball, or else one made from the last commit of the clone
# (scripts/source-tarball.sh) in $work; sets $tarball to it and $version to
# its version.
package_source() {
  [ -n "$tarball" ] || tarball=$(sh "$(dirname "$0")/source-tarball.sh" "$work/tarball")
  # shellcheck disable=SC2034 # the caller's
  version=$(tarball_version "$tarball")
}

# The time of the commit a source tarball was made from, in seconds since
# 1970, as git archive wrote it into packaging/commit-time.
tarball_epoch() {
  epoch=$(tar -xOzf "$1" "area-$(tarball_version "$1")/packaging/commit-time")
  case $epoch in
  '' | *[!0-9]*) give_up "$1 does not say when its commit was made (packaging/commit-time: $epoch)" ;;
  esac
  printf '%s\n' "$epoch"
}

# The dates every release file can hold, in seconds since 1970: a zip's
# run from 1980-01-01 to 2107-12-31 (UTC), and the other formats hold those.
earliest_date=315532800 latest_date=4354819199

# Sets and exports SOURCE_DATE_EPOCH, the date of every file built from
# SOURCE: the caller's, when it set one (checked as each script starts,
# before any work, and said once); otherwise the time of the commit SOURCE
# was made from: git's, when SOURCE is the top of a clone (sources unpacked
# inside another clone must not take that clone's commit); else what a
# source tarball, or the tree unpacked from one, holds in
# packaging/commit-time. Either must be a date every release file can hold.
release_date() { # SOURCE
  if [ -n "${SOURCE_DATE_EPOCH+set}" ]; then
    callers_release_date
  elif [ -f "$1" ]; then
    SOURCE_DATE_EPOCH=$(tarball_epoch "$1")
  elif [ -e "$1/.git" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$1" log -1 --format=%ct)
  else
    SOURCE_DATE_EPOCH=$(cat "$1/packaging/commit-time")
    case $SOURCE_DATE_EPOCH in
    '' | *[!0-9]*) give_up "$1 does not say when its commit was made (packaging/commit-time: $SOURCE_DATE_EPOCH)" ;;
    esac
  fi
  date_held "the commit's date, $SOURCE_DATE_EPOCH,"
  # What this script starts takes it as given, without a word.
  AREA_DATE_SAID=$SOURCE_DATE_EPOCH
  export SOURCE_DATE_EPOCH AREA_DATE_SAID
}
callers_release_date() {
  case $SOURCE_DATE_EPOCH in
  '' | *[!0-9]*) give_up "SOURCE_DATE_EPOCH is $SOURCE_DATE_EPOCH, not a whole number of seconds since 1970" ;;
  esac
  date_held "SOURCE_DATE_EPOCH is $SOURCE_DATE_EPOCH,"
  if [ "${AREA_DATE_SAID-}" != "$SOURCE_DATE_EPOCH" ]; then
    echo "$(basename "$0"): SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH, from the environment, dates every file: $(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S UTC')" >&2
    AREA_DATE_SAID=$SOURCE_DATE_EPOCH
    export AREA_DATE_SAID
  fi
}
# Exits 2 unless $SOURCE_DATE_EPOCH (a whole number) is a date every release
# file can hold; WHAT names it.
date_held() { # WHAT
  digits=${SOURCE_DATE_EPOCH#"${SOURCE_DATE_EPOCH%%[!0]*}"}
  if [ ${#digits} -gt 10 ] || [ "${digits:-0}" -lt $earliest_date ] || [ "$digits" -gt $latest_date ]; then
    give_up "$1 outside the dates every release file can hold: $earliest_date (1980-01-01) to $latest_date (2107-12-31 23:59:59 UTC), as a zip's dates run from 1980 to 2107"
  fi
}
[ -z "${SOURCE_DATE_EPOCH+set}" ] || callers_release_date
