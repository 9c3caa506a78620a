; constants
PORT = 2
MASK = 16'0F
