/*MENU  ST:2, PD:00, ID:01*/ "a/*DEF b*/", MENU_TEXT,/*DEF c*/
/*MENU  ST:2, PD:00, ID:02*/ "x/*def y", MENU_TEXT,
