* Monthly report
#include "inkey.ch"
#define PAGE_LEN 60   // lines per page

FUNCTION Report( cFile )
   LOCAL nLine := 0, nTotal := 0.0
   USE (cFile) NEW
   /* walk every record
      and print it */
   DO WHILE .NOT. EOF()
      IF nLine > PAGE_LEN
         EJECT
         nLine := 0
      ENDIF
      ? Name, Str(Amount, 10, 2)
      nTotal += Amount * 1.5e2
      SKIP
   ENDDO
   RETURN nTotal
