; main
.INS defs ; shared
.8 X
