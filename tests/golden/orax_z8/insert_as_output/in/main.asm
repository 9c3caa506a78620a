	NOP
.INS defs
	NOP
