; Port and timer constants of a small Z8 keypad controller
; (ORAX notation: radix prefixes, dotted operators, APC)

XTAL_KHZ    = 10'8000          ; crystal frequency
PRESCALE    = 16'0C
TICKS_1MS   = XTAL_KHZ.DIV.(8*PRESCALE)
ROW_MASK    = 2'00001111       ; rows on P2.0 to P2.3
COL_MASK    = .NOT.ROW_MASK.AND.H'FF
KEY_LIMIT   = O'17

\	.MLIST	ON		; lines behind a backslash go through untouched

KEYTAB:                         ; the scan table starts here
STEP        == 0
STEP        == STEP+1
HERE        = APC-KEYTAB
DONE$:      ; a local label of the KEYTAB scope
LAST        = DONE$+1
