; EXPRESSIONS.ASM - tables and masks of a display driver, written with every
; kind of ORAX expression token (ORAX notation).

ROWS            = 8
COLUMNS         = 10'16
CELL            = ROWS*COLUMNS
LAST_CELL       = CELL-1
MASK_LOW        = 2'00001111
MASK_HIGH       = MASK_LOW.SL.4
TOP_BIT         = 8'200
HIGH_NIBBLE     = (H'F0.AND.TOP_BIT).SR.4
WIDE            = X'1F.OR.B'1000000
QUOTE           = """"
APOSTROPHE      = "'"
SPACE           = " "
LETTER_a        = "a"
SIGNED          = -CELL+(-2)
FLAGS_OFF       = .NOT.MASK_LOW
RATIO           = CELL.DIV.ROWS
REST            = CELL.MOD.7
SAME            = ROWS.EQ.8
OTHER           = ROWS.NE.COLUMNS
SMALLER         = ROWS.LT.COLUMNS.XOR.1
UNSIGNED        = ROWS.HI.COLUMNS
POWER           = 2**3
STEP            == 1
STEP            == STEP+1

DISPLAY:
        MOVE.8  #8^MASK_LOW,R5
        MOVE.8  #HIGH_NIBBLE.AND.D'15,R6
        AND.8   #(MASK_HIGH.OR.MASK_LOW).AND.16'FF,R5
        COMP.8  #"A",R6
        COMP.8  #"'",R6
        JUMP,EQ R8^DONE$
        TEST.8  #TOP_BIT,R5
        TEST.8  #1,NOT R6
        INC.16  8^16'20
        MOVE.8  #5,8^16'FD
        MOVE.8  W^3,R1
        JUMP    APC-2
        CALL    CLEAR
DONE$:  RET

CLEAR:  MOVE.8  #0,R5
LOOP$:  MOVE.8  R5,{W^6}
        DJ.8,NE R6,LOOP$
        RET

        .BASE   16
TABLE:  .8      10,1F,D'10,2'101,8'17,0A
        .16     TABLE+H'100,LAST_CELL
        .BASE   8
        .8      17,D'9,16'FF
        .BASE   2
        .8      101,D'5,Q'7
        .BASE   10'10
        .BLK.8  CELL
        .IF     SAME.AND.(OTHER.NE.0)
        .8      1
        .ENDIF
        .ASCII  "Row, col"
        .ASCII  "x""y<<z"
        .LOC    APC+ROWS
        .END
