; ROUTINE.ASM - table checksum, copy, save, delay and parity for a Z8 board
;
; Register use: bank 1 (RP = 16'10) while the routines run.

TABLEN  = 16'20                 ; bytes in the table, checksum not counted
SRC     = 16'40                 ; copy source in the register file
DST     = 16'60                 ; copy destination
DELAYS  = 10'200                ; inner delay loops per step

; CHECKSUM: adds the table at R4R5 (program memory) and compares the sum
; with the byte stored behind it. Carry clear when they match.
CHECKSUM:
        PUSH    RP              ; keep the caller's bank
        MOVE    #16'10,RP
        CLR     R6              ; running sum
        MOVE    #TABLEN,R3
LOOP$:  MOVE    P^{R4R5},R7     ; next byte
        INC.16  R4R5
        ADD     R7,R6
        DJ,NE   R3,LOOP$
        MOVE    P^{R4R5},R7     ; the stored checksum
        COMP    R7,R6
        CLRC                    ; keeps the zero flag
        JUMP,ZS R^DONE$         ; equal: leave carry clear
        SETC
DONE$:  POP     RP
        RET

; COPY: copies R3 bytes from SRC to DST through the index R0.
COPY:
        CLR     R0
NEXT$:  MOVE    {R0}+SRC,R1
        MOVE    R1,{R0}+DST
        INC     R0
        COMP    R3,R0
        JUMP,CS R^NEXT$         ; R0 below R3: more to copy
        RET

; SAVE: stores R3 registers from {R1} on into external memory at R4R5.
SAVE:   MOVE    {R1+},D^{R4R5+} ; store and step both pointers on
        DJ,NE   R3,SAVE
        RET

; DELAY: waits R2 times DELAYS loops; R2 = 0 returns at once.
DELAY:
        TEST    R2
        JUMP,ZS EXIT$
OUTER$: MOVE    #DELAYS,W^1
INNER$: NOP
        DJ,NE   R1,R^INNER$
        DJ,NE   R2,OUTER$
EXIT$:  RET

; PARITY: sets carry when R6 has an odd number of one bits.
PARITY: IOFF                    ; FLAGS must not change under us
        MOVE    #8,R2
        CLR     R7
BIT$:   SR      R6              ; lowest bit into carry
        ADDC    #0,R7
        DJ,NE   R2,BIT$
        TEST    #1,R7           ; odd?
        CLRC
        JUMP,ZS R^EVEN$
        SETC
EVEN$:  ION
        RET
