B = 2
.INS a
