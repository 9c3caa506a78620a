	cpu	z8601
start:	ld	r1,#10
	dd	12345678h	; ORAX computes in 16 bits
	jr	start
