; main program
.INS defs
.INS io ; ports
START: MOVE.8 #16'10,R4
       CALL SEND
       JUMP STOP
