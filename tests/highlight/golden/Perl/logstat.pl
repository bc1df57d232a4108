#!/usr/bin/perl -w
# Summarises a web server log: hits per status code and the busiest hours.
use strict;
use vars qw($verbose);

my %status;
my @hours = (0) x 24;
my $file = shift @ARGV or die "usage: $0 access.log\n";
$verbose = $ENV{'LOGSTAT_VERBOSE'} || 0;

open(my $in, '<', $file) or die "cannot open $file: $!";
while (my $line = <$in>) {
    chomp $line;
    next unless $line =~ m/\[(\d+)\/\w+\/\d+:(\d\d):/;
    my $hour = $2 + 0;
    $hours[$hour]++;
    my ($code) = (split / /, $line)[-2];
    $status{$code} += 1 if defined $code and $code ne '-';
    print STDERR "line $.: $line\n" if $verbose > 1;
}
close $in;

foreach my $code (sort { $a <=> $b } keys %status) {
    printf "%s %6d\n", $code, $status{$code};
}
my $total = 0;
$total += $_ for @hours;
for my $h (0..23) {
    next if $hours[$h] == 0;
    my $share = $hours[$h] / ($total || 1) * 1e2;
    print sprintf("%02d:00 %5.1f%% ", $h, $share), '*' x int($share / 2.5), "\n";
}
print "path separator: \"\\\"\n" if $^O eq 'MSWin32';
exit 0;
