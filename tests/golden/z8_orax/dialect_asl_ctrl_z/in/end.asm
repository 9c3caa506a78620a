	ld	r1,r2

	db	2
	db	3
