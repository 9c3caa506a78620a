; keep me
