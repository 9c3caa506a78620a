	HALT ; b, a source
