; IO.ASM - the port routines (an insert file, without END)
SEND:   MOVE.8  R4,P2
        CLR     {R5}
        HALT
        RET
