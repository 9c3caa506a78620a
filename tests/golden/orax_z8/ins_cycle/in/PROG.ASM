	NOP
.INS a
	NOP
