	cpu	z8601
	relaxed	on
hi	function x,(x>>8)&$FF
MASK	equ	%101!0x1F
start:	ld	r4,#hi(text)
	djnz	r4,start
text:	db	"two\tcolumns\r\n",0
	end	start
