#!/usr/bin/env bash
# wine_machine.sh COMMAND ARGS...
#
# Runs COMMAND inside a virtual machine whose kernel runs 32-bit programs,
# for machines whose own kernel runs none (and so no Wine). The guest is
# Debian's own kernel, unpacked from its package (not installed), with a
# busybox initramfs; it sees this machine's whole file system over 9p and
# runs COMMAND there as this user, in this folder, with this environment.
# Only /tmp, /run and /dev are the guest's own: a path under /tmp is not
# seen inside. COMMAND's output comes back as it is written (its standard
# output to ours, its standard error to ours) and its exit status is ours.
#
# Everything comes from Debian's packages, installed here first; the kernel
# and the initramfs are kept in $TESSEL_WINE_MACHINE_CACHE (by default
# ~/.cache/tessel-wine-machine). Install what the command needs before
# calling this: nothing can be installed from inside. TESSEL_WINE_MACHINE_TIMEOUT
# (seconds, 3600 by default) bounds a run; TESSEL_WINE_MACHINE_MEMORY (4G)
# sizes the guest. Exits 125 when the machine does not boot or run COMMAND.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

fail() {
    echo "wine machine: $*" >&2
    exit 125
}
(($# > 0)) || fail "no command given"
case $PWD/ in /tmp/*) fail "the guest has a /tmp of its own: run from a folder outside /tmp ($PWD)" ;; esac

"$here/ensure_packages.sh" qemu-system-x86 busybox-static cpio >&2

cache=${TESSEL_WINE_MACHINE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessel-wine-machine}
mkdir -p "$cache/jobs"

# The kernel: the package Debian's linux-image-amd64 names, unpacked once.
kernel_package() {
    apt-cache depends linux-image-amd64 2>/dev/null | awk '/Depends: linux-image-/ { print $2; exit }'
}
package=$(kernel_package)
if [ -z "$package" ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq >&2
    package=$(kernel_package)
fi
[ -n "$package" ] || fail "apt-cache names no kernel package for linux-image-amd64"
kernel_root=$cache/$package
if [ ! -f "$kernel_root/unpacked" ]; then
    rm -rf "$kernel_root" "$cache/download"
    mkdir -p "$cache/download"
    (cd "$cache/download" && apt-get download -q -o APT::Sandbox::User="$(id -un)" "$package" >&2) || fail "cannot download $package"
    dpkg-deb -x "$cache"/download/"$package"_*.deb "$kernel_root"
    rm -rf "$cache/download"
    touch "$kernel_root/unpacked"
fi
kernel=$(compgen -G "$kernel_root/boot/vmlinuz-*" | head -n 1) || fail "$package holds no vmlinuz"
modules=$(compgen -G "$kernel_root/lib/modules/*/kernel" | head -n 1) || fail "$package holds no modules"

# The initramfs: busybox, the init, and the modules that reach the host's
# files and the output ports, each after what it depends on. Made again
# when the init, busybox or the kernel changes.
wanted_modules=(virtio_pci 9pnet_virtio 9p virtio_console)
key=$(cat "$here/wine_machine_init.sh" /bin/busybox <(echo "$package ${wanted_modules[*]}") | sha256sum | cut -c1-16)
initramfs=$cache/initramfs-$key.cpio.gz
if [ ! -f "$initramfs" ]; then
    staging=$(mktemp -d)
    trap 'rm -rf "$staging"' EXIT
    mkdir -p "$staging"/{bin,dev,proc,sys,modules}
    cp /bin/busybox "$staging/bin/busybox"
    install -m 755 "$here/wine_machine_init.sh" "$staging/init"
    declare -A placed=()
    place() { # MODULE: its dependencies first, then itself
        local name=$1 file dependency
        [ -z "${placed[$name]:-}" ] || return 0
        file=$(find "$modules" -name "$name.ko" -print -quit)
        [ -n "$file" ] || fail "$package has no module $name"
        for dependency in $(tr '\0' '\n' <"$file" | sed -n 's/^depends=//p' | tr ',' ' '); do
            place "$dependency"
        done
        cp "$file" "$staging/modules/$name.ko"
        echo "$name" >>"$staging/modules/order"
        placed[$name]=1
    }
    for module in "${wanted_modules[@]}"; do
        place "$module"
    done
    (cd "$staging" && find . | cpio -o -H newc --quiet | gzip -1) >"$initramfs.part"
    mv "$initramfs.part" "$initramfs"
    rm -rf "$staging"
    trap - EXIT
fi

# The job: the command as this shell would run it, in a folder the guest sees.
job=$(mktemp -d "$cache/jobs/job.XXXXXX")
trap 'rm -rf "$job"' EXIT
{
    echo "# The command wine_machine.sh runs in the guest."
    export -p | grep -v -E '^declare -x (OLDPWD|PWD|SHLVL|_)='
    printf 'cd %q || exit 125\n' "$PWD"
    # As this user: the files it makes are this user's on the host too.
    if [ "$(id -u)" -ne 0 ]; then
        printf 'exec setpriv --reuid=%d --regid=%d --clear-groups -- ' "$(id -u)" "$(id -g)"
    else
        printf 'exec '
    fi
    printf '%q ' "$@"
    echo
} >"$job/run.sh"
: >"$job/stdout"
: >"$job/stderr"

accelerator=(-accel tcg,thread=multi -cpu max,smap=off)
if [ -w /dev/kvm ]; then
    accelerator=(-accel kvm -cpu host)
fi
timeout --kill-after=10 "${TESSEL_WINE_MACHINE_TIMEOUT:-3600}" \
    qemu-system-x86_64 -machine q35 "${accelerator[@]}" -smp "$(nproc)" \
    -m "${TESSEL_WINE_MACHINE_MEMORY:-4G}" \
    -kernel "$kernel" -initrd "$initramfs" \
    -append "console=ttyS0 quiet panic=-1 mitigations=off rdinit=/init tessel.job=$job" \
    -virtfs local,path=/,mount_tag=host,security_model=passthrough,multidevs=remap \
    -device virtio-serial-pci \
    -chardev file,id=stdout,path="$job/stdout" -device virtserialport,chardev=stdout,name=tessel.stdout \
    -chardev file,id=stderr,path="$job/stderr" -device virtserialport,chardev=stderr,name=tessel.stderr \
    -nic none -display none -monitor none -serial file:"$job/console" -no-reboot \
    </dev/null >"$job/qemu" 2>&1 &
machine=$!
tail -q -c +1 -f --pid="$machine" "$job/stdout" &
relay_out=$!
tail -q -c +1 -f --pid="$machine" "$job/stderr" >&2 &
relay_err=$!
machine_status=0
wait "$machine" || machine_status=$?
wait "$relay_out" "$relay_err" || true

if [ -s "$job/status" ]; then
    exit "$(cat "$job/status")"
fi
{
    if ((machine_status == 124)); then
        echo "wine machine: the virtual machine did not finish within ${TESSEL_WINE_MACHINE_TIMEOUT:-3600} s"
    else
        echo "wine machine: the virtual machine did not boot or did not run the command (qemu exit status $machine_status)"
    fi
    echo "wine machine: qemu said:"
    tail -n 20 "$job/qemu"
    echo "wine machine: its console said:"
    tail -n 40 "$job/console"
} >&2
exit 125
