/*MENU*/ "X", MENU_TEXT,
