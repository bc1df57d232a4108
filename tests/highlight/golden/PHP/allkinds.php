<?php
// Print the order list with totals.
# a shell-style comment
/* multi-line
   comment */
include "config.inc";

function order_total($items, $tax = 0.19) {
    $sum = 0;
    foreach ($items as $item) {
        $sum += $item['price'] * $item["qty"];
    }
    return $sum * (1 + $tax);
}

$orders = array(1, 2, 0x1F, 1..5);
if ($orders && count($orders) >= 2) {
    echo "Total: \"" . order_total($orders) . "\"\n";
} elseif (!isset($x) || $x != NULL) {
    print 'none';
}
$msg = "a string that
continues on the next line";
$raw = 'single
quoted too';
@unlink($file); $a <<= 1; $b->c = __FILE__;
?>
