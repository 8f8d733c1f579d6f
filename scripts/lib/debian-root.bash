# What the scripts that run the project in a Debian root of its own share
# (scripts/debian13-root, scripts/newcomer-roots): the root's removal, and the
# mounts its tests need (/proc, /dev, /dev/pts, a tmpfs on /dev/shm), made in
# the private mount namespace the caller runs in, so that none reaches the
# host's mount table, and undone when the run ends, however it ends.
# Sourced by bash; messages start with $root_tool.

# Whether anything is mounted at or below $1 (as this mount namespace sees it).
root_has_mounts() {
  local under
  under=$(realpath -m "$1")
  awk -v d="$under" '$5 == d || index($5, d "/") == 1 { found = 1 } END { exit !found }' /proc/self/mountinfo
}

remove_root() {
  local root=$1
  [ -e "$root" ] || return 0
  if root_has_mounts "$root"; then
    echo "$root_tool: something is still mounted under $root; not removing it" >&2
    return 1
  fi
  rm -rf --one-file-system "$root"
}

# Ends what is still running inside the root (a server a failed test left
# behind would keep its mounts busy): the processes whose root it is.
end_processes_in() {
  local root pid
  root=$(realpath "$1")
  for pid in /proc/[0-9]*; do
    pid=${pid#/proc/}
    [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] && kill -KILL "$pid" 2>/dev/null
  done
  return 0
}

# Mounts the tests' file systems in root $1 until the shell exits; the exit
# trap is taken for that. (The root is global: the trap runs after the
# function that called this has returned.)
mount_test_filesystems() {
  mounted_root=$1
  unmount_test_filesystems() {
    local status=$?
    end_processes_in "$mounted_root"
    for m in dev/shm dev/pts dev proc; do
      if mountpoint -q "$mounted_root/$m"; then
        umount "$mounted_root/$m" 2>/dev/null || umount -l "$mounted_root/$m"
      fi
    done
    exit $status
  }
  trap unmount_test_filesystems EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  mount -t proc proc "$mounted_root/proc"
  mount --bind /dev "$mounted_root/dev"
  mount --bind /dev/pts "$mounted_root/dev/pts"
  mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$mounted_root/dev/shm"
}
