; asl operators, numbers and strings
HIBYTE	EQU	(TABLE+5)>>8&0FFH
SUM	EQU	1+2<<3		; shifts bind tighter in asl
MASK	EQU	~FLAGBITS&0FH
ODD	EQU	COUNT!1|MASK
REST	EQU	COUNT#10
	LD	R0,#'\''	; a quote
	CP	R1,#'\r'
	LD	R2,#COUNT#3
	DB	"Line\r\n",0
	DB	"say \"hi\" <ok>"
POW	EQU	2^3
TOP	EQU	~BASE>>8
BAD	DB	"\q"
DEC	EQU	99D
