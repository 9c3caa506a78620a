; serial.asm - an interrupt-driven serial port for the Z8601.
; Characters that come in go into a ring buffer in the register
; file; sending waits until the transmitter is free. The program
; greets, then echoes each line in upper case.

	cpu	z8601
	relaxed	on

	include	"z8regs.inc"
	include	"serial.inc"

; the high and the low byte of an address
hi	function x,(x>>8)&0xFF
lo	function x,x&$FF
; the count of timer 0 for a bit rate: the serial port takes 16 of
; the timer's periods for a bit, and the timer runs at the crystal/8
count	function rate,TICKRATE/rate

BITCOUNT	equ	count(BAUD)
	if	BITCOUNT > 1024
PRESCALE	equ	16
	elseif	BITCOUNT > 256
PRESCALE	equ	4
	else
PRESCALE	equ	1
	endif

; the interrupt vectors: IRQ0 to IRQ5
	org	0
	dw	ignore, ignore, ignore, received, sent, ignore

	org	0x0C
start:	di
	ld	SPL,#STACKTOP
	ld	P01M,#%00000100		; ports 0 and 1 out, stack inside
	ld	P3M,#0b01000001		; P30 serial in, P37 serial out
	srp	#WORKREGS
	ld	PRE0,#(PRESCALE#64)<<2|1	; prescaler, run on
	ld	T0,#BITCOUNT/PRESCALE
	ld	TMR,#LOAD_T0|RUN_T0
	clr	RXHEAD
	clr	RXTAIL
	clr	TXBUSY
	ld	IPR,#0x1F & 0b00101101
	ld	IMR,#IRQ_ON|IRQ_SERIN|IRQ_SEROUT
	ei
	ld	r6,#hi(greeting)
	ld	r7,#lo(greeting)
	call	puts

mainloop:
	call	getc
	cp	r0,#'a'
	jr	ult,echo
	cp	r0,#'z'
	jr	ugt,echo
	and	r0,#~20h		; to upper case
echo:	call	putc
	cp	r0,#'\r'
	jr	ne,mainloop
	ld	r0,#'\n'
	call	putc
	jp	mainloop

; getc: the next character in r0; waits for one
getc:	cp	RXHEAD,RXTAIL
	jr	eq,getc
	ld	r1,RXTAIL
	ld	r0,RXBUF(r1)
	inc	r1
	and	r1,#RXSIZE-1
	ld	RXTAIL,r1
	ret

; putc: sends r0; waits until the transmitter is free
putc:	tm	TXBUSY,#1
	jr	nz,putc
	ld	TXBUSY,#1
	ld	SIO,r0
	ret

; puts: sends the string at rr6 in program memory, up to its zero
puts:	ldc	r0,@rr6
	incw	rr6
	or	r0,r0
	jr	z,putsdone
	call	putc
	jr	puts
putsdone:
	ret

; IRQ3: a character came in; when the ring is full it is dropped
received:
	push	r2
	push	r3
	push	r4
	ld	r2,RXHEAD
	ld	r3,r2
	inc	r3
	and	r3,#RXSIZE-1
	cp	r3,RXTAIL
	jr	z,full
	ld	r4,SIO
	ld	RXBUF(r2),r4
	ld	RXHEAD,r3
full:	pop	r4
	pop	r3
	pop	r2
	iret

; IRQ4: the character went out
sent:	clr	TXBUSY
ignore:	iret

greeting:
	db	"Serial port ready, \"echo\" on\r\n"
	db	"type a line, end it with \\r\r\n", 0

	end	start
