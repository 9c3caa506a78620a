Y = 2
	NOP 1
