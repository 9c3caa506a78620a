A = 1
.INS b ; b inserts a again
