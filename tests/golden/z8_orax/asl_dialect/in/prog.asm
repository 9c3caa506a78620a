	cpu	z8601
	page	60,132
	title	"round trip"
hi	function x,(x>>8)&255
lo:	function x,x&255
pair	function a,b,(a<<4)|b
count	equ	3
step	set	2
	org	100h
start:	ld	r1,#hi(table)
	ld	r2,#lo(table)
	ld	r3,#pair(1,2)
  loop: djnz	r3,loop
	if	count > 2
	ld	r4,#1
	elseif	count > 1
	ld	r4,#2
	else
	ld	r4,#3
	endif
	enum	red,green=5,blue
	ld	r5,#blue
	jp	start
table:	db	1,2,3
	db	4 dup (0ffh)
	dw	table,start
	dd	12345678h
	db	"hello",0
	align	4
	dw	?
	db	3 dup (?)
	assume	rp:0f0h		; asl picks register forms by it
	rept	2
	nop
	endm
	ld	r6,#pair(1)
twice	function x,twice(x)
	db	twice(1)
	end	start
