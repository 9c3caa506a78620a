	.PROC	Z8	; Z8_ORAX   1.0   28-I-1994
	.PROCSET DATASIZE,MACINSTR,NORA_LIMIT
; a macro, a macro that calls it, and their calls
	.MACRO	SEND,CHAR
	MOVE.8	#CHAR,R0
	CALL	PUTC
	.ENDMACRO
	.MACRO	LINE,FIRST,SECOND
	SEND	#FIRST
	    	^ end of line expected
	SEND	#SECOND
	    	^ end of line expected
	SEND	#13
	    	^ end of line expected
	.ENDMACRO
	.LOC	16'1000
PUTC:	RET
	SEND	#65
	    	^ end of line expected
	LINE	#72,#73
	    	^ end of line expected
