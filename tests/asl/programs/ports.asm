; ports.asm - the ports reached by their register addresses, as asl takes
; them without ASSUME: the register pointer is 0 after a reset, and asl
; writes the addresses 00h to 0Fh as the working registers r0 to r15,
; the shorter form. Nothing here sets the register pointer.

	cpu	z8601
	include	"z8regs.inc"

	org	0Ch
start:	ld	P01M,#04h	; ports 0 and 1 out
	ld	P2M,#0FFh	; port 2 in
	ld	P3M,#01h
	ld	r1,#10
loop:	ld	r0,P2		; the switches
	com	r0
	ld	P1,r0		; the lamps
	and	P0,#0F0h
	or	P0,r0
	tm	P3,#1
	jr	z,loop
	inc	P1
	djnz	r1,loop
	jp	start

	end	start
