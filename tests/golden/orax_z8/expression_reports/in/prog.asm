; what each kind of token becomes, or where it is reported
	MOVE #8^5,R1
	INC.16 8^16'20
	MOVE W^16'1+A,R1
	JUMP APCLOOP
	JUMP 16^APC+4
	MOVE.8 #7,8^16'FD
	.ASCII "<"a">"
	TEST #X.XOR.",NOT R14
	CALL R^SUB
FLAGS = 1
	MOVE #RR4+HIGH,R1
	.8 A.FOO.B, 16'G, @X
	.BASE 16
X = D'10+2'1+1B
	.FILL.8 10'2+2,V
