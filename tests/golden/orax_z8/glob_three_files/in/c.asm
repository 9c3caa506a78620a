	SETC ; c
