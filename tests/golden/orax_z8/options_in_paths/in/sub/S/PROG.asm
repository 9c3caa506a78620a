; one
  X = 1 ; two
