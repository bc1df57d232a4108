#!/usr/bin/wish
# A small digital clock with a start/stop button.
package require Tk 8.4

set running 1
set format "%H:%M:%S"

proc tick {} {
    global running format
    if {$running} {
        .face configure -text [clock format [clock seconds] -format $format]
    }
    after 1000 tick ;# poll again in a second
}

proc toggle {} {
    global running
    set running [expr {!$running}]
    .toggle configure -text [expr {$running ? "Stop" : "Start"}]
}

label .face -font {Helvetica 24 bold} -width 10
button .toggle -text "Stop" -command toggle
pack .face .toggle -side top -fill x
// old-style note kept from an earlier version
foreach size {1.5 2 2.5e1} { puts "size $size" }
set ratio 10..20
set unterminated "no closing quote
tk_messageBox -message """quoted""" -type ok
wm title . Clock
tick
