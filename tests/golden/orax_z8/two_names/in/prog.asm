; Constants of the serial driver

BAUD   = 10'96 ; 9600 baud
MASK == H'7F.AND.LIMIT
\	INCLUDE	"Z8REGS.INC"
START:
NEXT$:   ; a local label
  ^ marker lines are dropped
  9 bad line
