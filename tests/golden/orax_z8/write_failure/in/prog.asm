; c
