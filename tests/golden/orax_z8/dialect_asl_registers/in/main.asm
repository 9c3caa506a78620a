; a start for the Macro Assembler AS
	.PROC	Z8
MASK	= 16'0F .OR. 2'01000000
START:	MOVE.8	#MASK,SPL	; the stack pointer
	MOVE.8	#"A",R4
	JUMP	START
TEXT:	.ASCII	"say ""hi"""
