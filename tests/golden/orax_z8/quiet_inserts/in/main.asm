.INS defs
	NOP
