.ASCIZ "A" ; z
.IF 1
