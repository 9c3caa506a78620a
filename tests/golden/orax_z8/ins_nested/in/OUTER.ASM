.8 1
.ins inner
