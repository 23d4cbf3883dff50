#!/usr/bin/env bash
# Checks that a fresh Debian 12 machine builds Caldon and passes every test with only
# what scripts/setup-debian.sh installs.
#
# It makes a bare Debian 12 (debootstrap --variant=minbase bookworm) in a folder, clones
# the given commit of this repository into it, and runs the README's test command
# (./test) inside a chroot of that folder. The Debian mirror is the one this machine's
# apt uses. Prints how long each stage took; exits with the status of ./test.
#
# This is a checking tool of ours, not part of the build: it needs root and debootstrap
# on the machine that runs it (apt-get install --no-install-recommends debootstrap);
# scripts/setup-debian.sh does not install debootstrap, since nothing that builds,
# tests or runs Caldon uses it.
#
# Usage: tools/fresh-machine-check.sh [--keep] [COMMIT]
#   COMMIT   the commit to check (default: HEAD of this repository); uncommitted
#            changes are not part of the check.
#   --keep   keep the folder afterwards (it is removed by default).
# Environment:
#   FRESH_DIR   the folder to make the machine in (default: a new folder under /tmp)
#   FRESH_CPUS  the processors the chroot may use (taskset list, default 0-3), so that
#               the build and the tests run with at most that many jobs.
set -euo pipefail

keep=0
commit=HEAD
for arg in "$@"; do
  case "$arg" in
  --keep) keep=1 ;;
  -h | --help)
    sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'
    exit 0
    ;;
  -*)
    echo "Unknown option: $arg" >&2
    exit 2
    ;;
  *) commit="$arg" ;;
  esac
done

if [ "$(id -u)" -ne 0 ]; then
  echo "Run as root: debootstrap, chroot and mount need it." >&2
  exit 2
fi
if ! command -v debootstrap >/dev/null; then
  echo "debootstrap is missing: apt-get install --no-install-recommends debootstrap" >&2
  exit 2
fi

repo="$(cd "$(dirname "$0")/.." && pwd)"
sha="$(git -C "$repo" rev-parse --verify "$commit^{commit}")"
cpus="${FRESH_CPUS:-0-3}"

# The Debian archives this machine's apt reads, as one-line source entries, for the
# bookworm suites only (third-party sources need keys a bare machine lacks).
debian_sources() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\{0,1\}\([^[:space:]]\+\)[[:space:]]\+\(bookworm[-a-z]*\)[[:space:]]\+\(.*\)$/\2 \3 \4/p' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk '
      function flush(  n, u, s, i, j, us, ss) {
        if (types ~ /(^| )deb( |$)/ && enabled != "no") {
          n = split(uris, us, " "); m = split(suites, ss, " ")
          for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
            if (ss[j] ~ /^bookworm(-[a-z]+)?$/) print us[i], ss[j], comps
        }
        types = uris = suites = comps = enabled = ""
      }
      /^[[:space:]]*$/ { flush(); next }
      /^#/ { next }
      /^Types:/ { sub(/^Types:[[:space:]]*/, ""); types = $0 }
      /^URIs:/ { sub(/^URIs:[[:space:]]*/, ""); uris = $0 }
      /^Suites:/ { sub(/^Suites:[[:space:]]*/, ""); suites = $0 }
      /^Components:/ { sub(/^Components:[[:space:]]*/, ""); comps = $0 }
      /^Enabled:/ { sub(/^Enabled:[[:space:]]*/, ""); enabled = tolower($0) }
      END { flush() }
    ' "$f"
  done
}

sources="$(debian_sources | awk '!seen[$0]++')"
mirror="$(awk '$2 == "bookworm" { print $1; exit }' <<<"$sources")"
if [ -z "$mirror" ]; then
  mirror=http://deb.debian.org/debian
  sources="$mirror bookworm main"
fi

root="${FRESH_DIR:-}"
if [ -z "$root" ]; then
  root="$(mktemp -d /tmp/caldon-fresh.XXXXXX)"
elif [ -e "$root" ] && [ -n "$(ls -A "$root")" ]; then
  echo "$root is not empty." >&2
  exit 2
fi
mkdir -p "$root"
# The machine's root folder as on any Debian machine: open to every user. mktemp makes it for
# root alone, and then no other user (a test that drops to nobody) could reach any file.
chmod 755 "$root"
root="$(cd "$root" && pwd)"

mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -R "${mounted[$i]}" 2>/dev/null || umount -lR "${mounted[$i]}" || true
  done
  if [ "$keep" -eq 0 ]; then
    # Only remove the folder when nothing is mounted in it any more.
    if ! grep -q " $root/" /proc/self/mounts; then
      rm -rf --one-file-system "$root"
    fi
  else
    echo "Kept: $root"
  fi
}
trap cleanup EXIT

stamp() { date +%s; }
elapsed() { printf '%dm%02ds' $((($2 - $1) / 60)) $((($2 - $1) % 60)); }

echo "Commit:  $sha"
echo "Folder:  $root"
echo "Mirror:  $mirror"

t0=$(stamp)
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 || {
  tail -20 "$root.debootstrap.log" >&2
  exit 1
}
rm -f "$root.debootstrap.log"
t1=$(stamp)

# apt sources as this machine has them (Debian archives only), name resolution, and no
# service starts from package scripts inside the chroot.
awk '{ $1 = "deb " $1; print }' <<<"$sources" >"$root/etc/apt/sources.list"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"

# A fresh clone of the commit, as a user would have it.
git clone --quiet --no-local --no-checkout "$repo" "$root/root/caldon"
git -C "$root/root/caldon" checkout --quiet --detach "$sha"

mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount -t sysfs sysfs "$root/sys" && mounted+=("$root/sys")
mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev" && mounted+=("$root/dev")
mount -t tmpfs tmpfs "$root/tmp" && mounted+=("$root/tmp")

in_chroot() {
  taskset -c "$cpus" chroot "$root" /usr/bin/env -i \
    HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 TERM=dumb "$@"
}

echo "Processors: $(in_chroot nproc)"
status=0
in_chroot /bin/bash -c 'cd /root/caldon && ./test' || status=$?
t2=$(stamp)

echo
echo "debootstrap:          $(elapsed "$t0" "$t1")"
echo "set-up, build, tests: $(elapsed "$t1" "$t2")"
echo "total:                $(elapsed "$t0" "$t2")"
if [ "$status" -eq 0 ]; then
  echo "Fresh machine check passed."
else
  echo "Fresh machine check FAILED (./test exited $status)."
fi
exit "$status"
