; MOTOR.ASM - stepper motor control for a Z8 board (ORAX notation)
; Phases on P2.0 to P2.3, speed from a table in program memory.

PHASES          = 4
STEP_MASK       = 2'00001111
START_SPEED     = 16'40
MAX_SPEED       = 10'200
OCTAL_LIMIT     = 8'17
RAMP            = H'0A
MOTOR_CONTROL_REGISTER_OF_THE_LEFT_WHEEL_A = 16'70
MOTOR_CONTROL_REGISTER_OF_THE_LEFT_WHEEL_B = 16'71
STEPCOUNT       == 0

        .BASE   16
MOTOR_INIT:
        MOVE.8  #0FF,R5
        MOVE.8  #16'10,RP
        MOVE.8  #START_SPEED,R6
        CLR.8   R7
        MOVE.8  #0,MOTOR_CONTROL_REGISTER_OF_THE_LEFT_WHEEL_A
        MOVE.8  #1,MOTOR_CONTROL_REGISTER_OF_THE_LEFT_WHEEL_B
        .BASE   10'10
        RET

MOTOR_STEP:
        MOVE.8  R5,R8
        AND.8   #STEP_MASK,R8
        RL.8    R5
        MOVE.8  R8,P2
        INC.8   R7
        COMP.8  #PHASES,R7
        JUMP,NE R8^NEXT$
        CLR.8   R7
NEXT$:  DJ.8,NE R6,MOTOR_STEP
        RET

MOTOR_RAMP:
        MOVE.8  #MAX_SPEED,R6
LOOP$:  SUB.8   #RAMP,R6
        COMP.8  #START_SPEED,R6
        JUMP,LO R^DONE$
        CALL    MOTOR_STEP
        JUMP    LOOP$
DONE$:  RET

MOTOR_TABLE_STEP:
        MOVE.8  P^{R2R3},R4
        INC.16  R2R3
        MOVE.8  {R4}+SPEEDS,R9
        TEST.8  #16'80,R9
        JUMP,EQ R^SLOW$
        MOVE.8  #OCTAL_LIMIT,R9
SLOW$:  MOVE.8  R9,{R1}
        PUSH.8  R9
        POP.8   R9
        ADD.8   R9,R10
        ADDC.8  #0,R11
        SUBC.8  #1,R12
        XOR.8   #16'FF,R13
        OR.8    R13,R14
        SWAP.8  R14
        NOT.8   R14
        ASR.8   R14
        DEC.16  R2R3
        NOP
        HALT                    ; wait for the timer interrupt
        IOFF
        ION
        SETC
        CLRC
        NOTC
        RETI

        .IF     STEPCOUNT
        MOVE.8  #1,R15
        .ELSE
        MOVE.8  #2,R15
        .ENDIF

SPEEDS: .8      10,20,40,80,160,200
        .16     MOTOR_INIT,MOTOR_STEP
MESSAGE:
        .ASCII  "Motor ready; speed $ & <<fast>> 100% ^"
        .ASCII  "it's stepping"
        .ASCII  "Ok"
        .8      "A","'",0
        .BLK.8  4
        .END
