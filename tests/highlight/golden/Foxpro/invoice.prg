* Print open invoices of one customer
PARAMETERS tcCustomer
LOCAL lnTotal, ldDue
lnTotal = 0
ldDue = {^2003-01-31}
SELECT invoices
SCAN FOR customer == tcCustomer .AND. .NOT. paid
   lnTotal = lnTotal + amount * 1.16   && with tax
   IF amount >= 1000 .OR. due < ldDue
      ? "Large or late: ", number, 'EUR'
   ENDIF
ENDSCAN
@ 10, 5 SAY "Total: " + STR(lnTotal, 10, 2)
RETURN lnTotal # 0
