hand-written
