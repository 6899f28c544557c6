/*MENU  ST:2, PD:00, ID:01*/ "One     ", MENU_TEXT,
/*MENU  ST:q, PD:00, ID:02*/ "Two     ", MENU_TEXT,
