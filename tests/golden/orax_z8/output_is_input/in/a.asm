	NOP ; kept
