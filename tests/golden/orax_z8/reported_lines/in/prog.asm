  ^ a marker line with no line in front of it is dropped
	.PROC	Z8
; lines that Z8_ORAX reported, read back
	MOVE.8 R1 LOR B,#A
	             ^ error in operand
	MOVE.8	#5,R1	; fine
LOOP:	JUMP	LOOP
	.8	1
^ 	DB 1,?
^ 	      ^ error in operand
	NOP
