.8 1
.INS NONE ; gone
.8 2
