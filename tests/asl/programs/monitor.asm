; monitor.asm - a small monitor: it reads a line into the register file,
; looks the first letter up in a table of commands and calls the
; routine the entry names. Written the way larger asl programs are:
; functions and macros from an include file, a structure for the table,
; repetitions, jumps relative to $.

	cpu	z8601
	include	"z8regs.inc"
	include	"monitor.inc"

	org	0Ch
start:	di
	ld	SPL,#STACK
	ld	r14,#hi(table)
	ld	r15,#lo(table)
	clr	r2
	rept	3		; three NOPs for the oscillator to settle
	nop
	endm
	jr	$+4		; over the next two bytes
	db	0FFh,0FFh
	ei
main:	call	readline
	call	dispatch
	jr	main

; reads characters into LINEBUF until CR, at most LINELEN
readline:
	pushw	r4,r5
	ld	r4,#LINEBUF
	ld	r5,#LINELEN
.next:	call	getc
	cp	r0,#0Dh
	jr	eq,.done
	ld	@r4,r0
	inc	r4
	djnz	r5,.next
.done:	popw	r4,r5
	ret

; the routine of the command whose letter stands first in the line
dispatch:
	ld	r0,LINEBUF
	ld	r6,#hi(table)
	ld	r7,#lo(table)
	ld	r8,#COMMANDS
.look:	ldc	r1,@rr6
	cp	r0,r1
	jr	eq,.found
	add	r7,#cmd_len
	adc	r6,#0
	djnz	r8,.look
	ret
.found:	incw	rr6
	incw	rr6
	ldci	@r2,@rr6
	ldc	r9,@rr6
	ret

getc:	tm	IRQ,#8
	jr	z,getc
	and	IRQ,#0F7h
	ld	r0,SIO
	ret

dump:	ret
go:	jp	start

table:
	irp	letter,'D','G'
	db	letter,ECHO
	dw	dump
	endm
COMMANDS	equ	2
	db	"monitor 1.0",0
	end	start
