; IO.ASM - the port routines (an insert file)
SEND:   MOVE.8  R4,P2
        RET
