.8 1
.ins inner
.8 2
