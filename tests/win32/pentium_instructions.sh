#!/usr/bin/env bash
# pentium_instructions.sh OBJDUMP FILE
#
# Reads every instruction of FILE and fails on any that a Pentium (P5,
# without MMX) lacks: CMOV, FCMOV, FCOMI and FUCOMI, the long NOPs and the
# rest of the P6's, MMX, SSE of every generation and anything on their
# registers, and later additions a compiler may pick.
set -uo pipefail
objdump=$1
file=$2
listing=$("$objdump" -d --no-show-raw-insn "$file") || { echo "$objdump cannot read $file"; exit 1; }
newer=$(awk '
    /^[0-9a-f]+ <.*>:$/ { function_name = $2 }
    /^ *[0-9a-f]+:\t/ {
        split($0, parts, "\t")
        instruction = parts[2]
        mnemonic = instruction
        sub(/ .*/, "", mnemonic)
        if (mnemonic ~ /^(cmov|fcmov|fcomip?$|fucomip?$|fxsave|fxrstor|sysenter|sysexit|rdpmc|ud2|emms|femms|fisttp|popcnt|lzcnt|tzcnt|movbe|prefetch|[lsm]fence|clflush|movnti|nop[wl]|endbr|crc32|xgetbv|rdrand|rdseed|ldmxcsr|stmxcsr)/ ||
            instruction ~ /%[xyz]?mm[0-9]/)
            print function_name "\t" $0
    }' <<<"$listing")
if [ -n "$newer" ]; then
    echo "$file: $(wc -l <<<"$newer") instructions newer than the Pentium's, the first:"
    head -n 20 <<<"$newer"
    exit 1
fi
count=$(grep -c $'^ *[0-9a-f]*:\t' <<<"$listing")
if ((count == 0)); then
    echo "$file: no instructions read"
    exit 1
fi
echo "$file: $count instructions, every one a Pentium's"
