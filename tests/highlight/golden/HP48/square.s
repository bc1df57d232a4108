* Square of the number in level 1
::
  CK1NOLASTWD       ( check one argument )
  DUP %*
  CODE
         GOSBVL  =SAVPTR
START    C=RSTK
         A=DAT1  A    load the value
         GOVLNG  =GETPTRLOOP
  ENDCODE
  CODEM
*again
    GOSUB  again
    % an assembler comment
    (* block
       comment *)
    !RPL
;
