; MAIN.ASM - a small program for the Macro Assembler AS
.INS lib\io ; the port routines
STACK   = 16'80
READY?  = 1
.START  INIT
INIT:   MOVE    #STACK,SPL
        MOVE    #16'10,RP
        MOVE.8  #READY?.AND.1,R4
        MOVE.8  #STACK.DIV.2+1.SL.1,R5
        CALL    SEND
        .IF     READY?.EQ.1
        HALT
        .ENDIF
MSG:    .ASCIZ  "it's \ done"
SIZE:   .BLK.8  4
