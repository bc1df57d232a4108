* Blink an LED on port B
PORTB   EQU     $1004
DELAY   EQU     %0000000011111111
        ORG     $E000
START   LDS     #$00FF      set the stack
        CLRA
LOOP    LDAA    PORTB,X     read the port
        EORA    #$01        toggle bit 0
        STAA    PORTB
        JSR     WAIT
        BRA     LOOP
WAIT    LDX     #DELAY
W1      DEX
        BNE     W1          count down
        RTS
MSG     FCC     "Hello, world"
        FCB     'A',13,10
        BRA     *+2
        NOP     no operand here
        END
