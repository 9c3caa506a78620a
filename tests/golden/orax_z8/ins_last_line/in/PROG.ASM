.START GO
GO: .8 0
.INS tail