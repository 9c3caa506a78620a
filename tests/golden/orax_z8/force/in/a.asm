	NOP ; a
