; the code of an ORAX source as Intel HEX
	.START	GO
	.LOC	16'100
GO:	MOVE	#16'FF,R5
	JUMP	GO
MSG:	.ASCIZ	"Hi"
