	HALT ; b
