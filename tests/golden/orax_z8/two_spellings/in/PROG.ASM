	SETC ; upper
