; port routines
SEND:  MOVE.8 R4,PORT
       RET
STOP:  JUMP STOP
