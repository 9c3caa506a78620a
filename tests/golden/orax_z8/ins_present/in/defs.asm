MAX = 16'FF
.ASCII "ok"
