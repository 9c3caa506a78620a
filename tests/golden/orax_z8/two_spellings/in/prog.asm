	NOP ; lower
