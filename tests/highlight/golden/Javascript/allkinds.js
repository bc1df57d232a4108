// Opens a small window and writes the current date into it.
/* The helper below is old,
   but still in use. */
function showDate(title) {
    var now = new Date();
    var w = window.open("", 'popup', "width=300,height=200");
    if (w == null || w.closed) return false;
    w.document.write("<h1>" + title + "</h1>");
    w.document.writeln('Today: ' + now.toLocaleString());
    var total = 12.5e3 * 2 % 7;
    total += $1F + #12;
    for (var i = 0; i < 3; i++) { total -= i; }
    counter->next ... rest;
    x = a ? b : c @ d;
    return Math.max(total, 0) /= 2 / 1;
}
document.onLoad = showDate;  /* inline */ alert(Navigator.userAgent);
