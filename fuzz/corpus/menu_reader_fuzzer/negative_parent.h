/*MENU  ST:2, PD:-$1, ID:01*/ "Neg     ", MENU_TEXT,
