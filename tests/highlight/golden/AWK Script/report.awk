#!/usr/bin/awk -f
# Sum the third column per user and print a sorted report.
BEGIN {
    FS = ":"
    OFS = "\t"
    count = 0
}

/^#/ { next }
NF < 3 { next file; }

{
    total[$1] += $3
    if ($3 > max || count == 0) max = $3
    count++
    names = names "," $1
}

$2 ~ /admin/ && $3 != 0 { admins[$1] = 1 }

function pad(s, width,    out) {
    out = sprintf("%-*s", width, s)
    return out
}

END {
    for (user in total) {
        printf "%s %8d\n", pad(user, 12), total[user]
    }
    print "lines:", NR, "max:", max ? max : "none"
    print "quote \"inside\" done"
    print 'single quoted'
    if (length(names) > 0 && !(count % 2)) exit 0
    x = toupper(substr(names, 2)) ; y = atan2(1, 0) ; z = $NF
    close("/dev/stderr")
}
