;	ORAX_Z8   1.0   28-I-1994
	NOP ; a
	END
