/* orders.p - list the open orders of one customer
   /* nested note: kept inside the outer comment */
   still comment */
&GLOBAL-DEFINE MAX-LINES 50
&SCOPED-DEFINE WHERE-OPEN ~
    WHERE Order.OrderStatus = "Open"

{shared/defs.i}
{shared/log.i &level=2 &msg={&MAX-LINES}}

DEFINE VARIABLE iCount AS INTEGER NO-UNDO INITIAL 0.
DEFINE VARIABLE cName  AS CHARACTER FORMAT "x(30)" NO-UNDO.
DEFINE BUTTON btnOk LABEL "OK".

FIND FIRST Customer WHERE Customer.CustNum = 1001 NO-LOCK NO-ERROR.
IF AVAILABLE Customer THEN
    ASSIGN cName = Customer.Name.

FOR EACH Order OF Customer {&WHERE-OPEN} NO-LOCK:
    iCount = iCount + 1.
    IF iCount > {&MAX-LINES} THEN LEAVE.
    DISPLAY Order.OrderNum Order.OrderDate WITH FRAME fOrders.
END.

ON CHOOSE OF btnOk DO:
    MESSAGE 'Orders shown: ' iCount VIEW-AS ALERT-BOX.
END.

WAIT-FOR WINDOW-CLOSE OF CURRENT-WINDOW.
