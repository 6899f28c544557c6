/*OPTION CPL:$0C*/
/*MENU  ST:x7, PD:$00, ID:01*/ "Hex     ", MENU_SUBITEM+1,/*DEF   hex  */
/*MENU  ST: +2, PD:0x01, ID:02*/ "  Sub  ", MENU_TEXT,
/*MENU  ST:-0, PD:-0, ID:03*/ "Zero    ", MENU_END,
