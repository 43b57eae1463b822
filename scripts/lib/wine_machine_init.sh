#!/bin/busybox sh
# The init of the virtual machine that scripts/lib/wine_machine.sh boots
# (busybox, from its initramfs). It loads the modules that reach the host's
# files, mounts the host's root over 9p, gives it what a running system
# has under /proc, /sys, /dev, /run and a /tmp of its own, and runs the job
# named on the kernel's command line (tessel.job=FOLDER) chrooted there: the
# job's run.sh, with its output on the two virtio ports the host relays and
# its exit status written to FOLDER/status. Then it powers the machine off.
/bin/busybox --install -s /bin
export PATH=/bin

say() { echo "wine machine: $*" >/dev/console; }
halt_machine() {
    sync
    poweroff -f
}

mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev

# Each module after what it depends on (the order file was written so).
while read -r module; do
    insmod "/modules/$module.ko" || { say "cannot load $module"; halt_machine; }
done </modules/order

mkdir -p /host
if ! mount -t 9p -o trans=virtio,version=9p2000.L,msize=512000,cache=loose host /host; then
    say "cannot mount the host's files"
    halt_machine
fi

job=
for word in $(cat /proc/cmdline); do
    case $word in tessel.job=*) job=${word#tessel.job=} ;; esac
done
[ -n "$job" ] && [ -f "/host$job/run.sh" ] || { say "no job to run ($job)"; halt_machine; }

mount -t proc proc /host/proc
mount -t sysfs sysfs /host/sys
mount -t devtmpfs devtmpfs /host/dev
mkdir -p /host/dev/pts /host/dev/shm
mount -t devpts -o gid=5,mode=620,ptmxmode=666 devpts /host/dev/pts
mount -t tmpfs -o mode=1777 tmpfs /host/dev/shm
mount -t tmpfs -o mode=755 tmpfs /host/run
# Wine's server and the X server keep their sockets under /tmp, and 9p holds
# no sockets: the guest's /tmp is a tmpfs of its own.
mount -t tmpfs -o mode=1777 tmpfs /host/tmp
# devtmpfs has no /dev/fd; bash's process substitution needs it.
ln -sf /proc/self/fd /host/dev/fd
ln -sf /proc/self/fd/0 /host/dev/stdin
ln -sf /proc/self/fd/1 /host/dev/stdout
ln -sf /proc/self/fd/2 /host/dev/stderr

# The job's output goes to the host through the ports named for it.
port_named() {
    for port in /sys/class/virtio-ports/*; do
        [ "$(cat "$port/name" 2>/dev/null)" = "$1" ] && { echo "/dev/${port##*/}"; return 0; }
    done
    return 1
}
tries=0
until out=$(port_named tessel.stdout) && err=$(port_named tessel.stderr) && [ -c "/host$out" ] &&
    [ -c "/host$err" ]; do
    tries=$((tries + 1))
    [ $tries -lt 50 ] || { say "the output ports did not appear"; halt_machine; }
    sleep 0.1
done

chroot /host /bin/bash "$job/run.sh" </dev/null >"/host$out" 2>"/host$err"
echo $? >"/host$job/status"
halt_machine
