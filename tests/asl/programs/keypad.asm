; keypad.asm - scans a 4x4 keypad on port 2 and shows the key on a
; seven-segment display at port 1. What a key does is found in a
; table of key codes and routine addresses.

	cpu	z8601
	relaxed	on
	include	"z8regs.inc"

ROWS	equ	4		; rows of keys, each driven low in turn
NOKEY	equ	0FFh		; ends the action table
SEGS	equ	50h		; the segment patterns in the register file
COUNTER	equ	60h		; counted by key A
LASTKEY	equ	61h

	org	0Ch
start:	ld	SPL,#70h
	ld	P01M,#04h
	ld	P2M,#0F0h		; P20-P23 rows out, P24-P27 columns in
	srp	#10h
; the ports are reached through r14 and r15: a register address below
; 10h could be a working register to asl, as it assumes RP to be 0
	ld	r14,#P1
	ld	r15,#P2
	clr	COUNTER
	ld	LASTKEY,#NOKEY
; the segment patterns go into the register file
	ld	r6,#segments >> 8
	ld	r7,#segments & $FF
	ld	r12,#SEGS
	ld	r13,#16
copy:	ldci	@r12,@rr6
	djnz	r13,copy

scan:	call	getkey
	jr	c,scan			; no key
	cp	r10,LASTKEY
	jr	eq,scan			; still the same key
	ld	LASTKEY,r10
	ld	r11,SEGS(r10)
	ld	@r14,r11
; the action of the key: entries of a code and an address
	ld	r6,#actions >> 8
	ld	r7,#actions & $FF
next:	ldc	r4,@rr6
	cp	r4,#NOKEY
	jr	eq,scan
	incw	rr6
	ldc	r8,@rr6
	incw	rr6
	ldc	r9,@rr6
	incw	rr6
	cp	r4,r10
	jr	ne,next
	call	@rr8
	jr	scan

; getkey: the code 0-15 of a pressed key in r10, carry clear; carry
; set when no key is pressed
getkey:	ld	r5,#11111110b
	clr	r10
row:	ld	@r15,r5
	ld	r4,@r15
	swap	r4
	com	r4
	and	r4,#0x0F
	jr	nz,column
	add	r10,#4
	rl	r5
	cp	r10,#ROWS*4
	jr	ult,row
	scf
	ret
column:	rrc	r4
	jr	c,keyfound
	inc	r10
	jr	column
keyfound:
	rcf
	ret

; the actions
blank:	clr	@r14
	ret
countup:
	ld	r12,#COUNTER
	inc	@r12
	ld	r13,@r12
	and	r13,#0Fh
	ld	r13,SEGS(r13)
	ld	@r14,r13
	ret
countdown:
	ld	r12,#COUNTER
	dec	@r12
	ret
invert:	com	@r14
	ret
restart:
	jp	start

	align	4
actions:
	db	0
	dw	blank
	db	0Ah
	dw	countup
	db	0Bh
	dw	countdown
	db	0Ch, invert >> 8, invert & 0xFF
	db	0Fh
	dw	restart
	db	NOKEY

spare:	ds	5			; room for more actions

; seven-segment patterns of 0-F, segment a in bit 0
	align	16
segments:
	db	3Fh, 06h, 5Bh, 4Fh, 66h, 6Dh, 7Dh, 07h
	db	0x7F, 0x6F, $77, $7C, %00111001, %01011110, 0b01111001, 0b01110001

	end
