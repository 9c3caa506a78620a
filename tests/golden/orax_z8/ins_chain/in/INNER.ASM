X = 1
.INS deep
Z = 3
