/*MENU  ST:2, PD:05, ID:01*/ "Far     ", MENU_TEXT,
/*MENU */ "Empty   ", MENU_TEXT,
/*MENU  ST:2, PD:00, ID:02*/ "Near    ", MENU_TEXT,
/*OPTION cpl:3*/
/*OPTION XYZ:3*/
