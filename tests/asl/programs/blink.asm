; blink.asm - lights the LEDs on port 0 in a pattern that moves on
; at each interrupt of timer 1. The pattern, its speed and a
; self-test are chosen when the program is assembled.

	cpu	z8601
	relaxed	on
	include	"z8regs.inc"

SELFTEST	equ	1		; 0 builds it without the self-test
PATTERN	equ	1		; 0 all blink, 1 one walks, 2 halves swap

; a division (a sum divided would be reported: asl carries a sum past 16 bits)
divide	function	a,b,a/b
; the lowest n bits set
ones	function	n,(1<<n)-1

T1CLOCK	equ	7813		; Hz: the 4 MHz crystal / 8 / prescaler 64
RATE	equ	20			; steps a second
TICKS	equ	divide(T1CLOCK, RATE)	; timer 1 counts

	if	PATTERN == 0
FIRST	equ	ones(8)
FLIP	equ	0FFh
	elseif	PATTERN <> 1
FIRST	equ	ones(4)
FLIP	equ	FIRST!0xFF		; the other half
	else
FIRST	equ	00000001b
FLIP	equ	0
	endif

STATE	equ	20h		; the pattern shown
STEPS	equ	21h		; steps taken, modulo 256
DELAY	equ	22h		; the count of the self-test loop

	org	0
	dw	tick, tick, tick, tick, tick, tick

	org	0Ch
start:	di
	ld	SPL,#0x40
	ld	P01M,#4
	srp	#10h
	ld	r15,#P0			; port 0, reached as @r15 (see keypad.asm)
	ld	@r15,#FIRST
	ld	STATE,#FIRST
	clr	STEPS
	if	SELFTEST
	call	lamptest
	endif
	ld	PRE1,#(64#64)<<2 | 3	; prescaler 64, internal clock, run on
	ld	T1,#TICKS # 256
	ld	TMR,#LOAD_T1|RUN_T1
	ld	IPR,#0
	ld	IMR,#IRQ_ON|IRQ_T1
	ei
idle:	nop
	jr	idle

; timer 1: the next step of the pattern
tick:	push	r8
	push	r9
	push	r10
	ld	r8,STATE
	if	FLIP != 0
	xor	r8,#FLIP
	else
	rl	r8
	endif
	ld	STATE,r8
	ld	@r15,r8
	ld	r9,#STEPS
	inc	@r9
	ld	r10,@r9
	tcm	r10,#ones(3)
	jp	nz,tickdone
	com	@r15			; every eighth step flashes
tickdone:
	pop	r10
	pop	r9
	pop	r8
	iret

	if	SELFTEST
; lights each LED in turn for a moment
lamptest:
	ld	r4,#8
	ld	r5,#1
next:	ld	@r15,r5
	ld	DELAY,#0
wait:	djnz	r6,wait
	dec	DELAY
	jr	nz,wait
	add	r5,r5
	djnz	r4,next
	ret
	endif

	end	start
