.INS defs
	MOVE #LIMIT,R1
.INS io
