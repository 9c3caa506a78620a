; blink the port
START	LD	R1,#0FFH	; init
LOOP:	DJNZ	R1,LOOP
	JP	NZ,START
	JR	LOOP ! again
	ADD	R1
COUNT	EQU	10H
	.Z8
