/*************************************/
/*     Quintrel v1.0                 */
/* Row = CAPTION_LENGTH chars + kind */
/*************************************/

#ifndef _MENU_INCLUDE

#define MENU_TEXT      1
#define MENU_RADIO     2
#define MENU_CHECK     3
#define MENU_SPACE     4
#define MENU_RADIOMENU 5
#define MENU_SUBITEM   6
#define MENU_END       0

/*OPTION CPL:8*/
/*OPTION CHARSET:A00*/
/*OPTION DISPLAY:20x4*/
#define CAPTION_LENGTH 8
 
#define MN_FILE    1
#define SD_FILE    1
#define MN_EXIT    5
 
#define MENU_COUNT 7

flash unsigned char  Menu[]={
/*MENU  ST:7, PD:00, ID:01*/ "File    ", MENU_SUBITEM+1,/*DEF file*/
/*MENU  ST:4, PD:00, ID:02*/ "Soõnd€  ", MENU_CHECK,
/*MENU  ST:6, PD:00, ID:03*/ "Mode    ", MENU_RADIOMENU,

/*MENU  ST:2, PD:01, ID:04*/ "Open    ", MENU_TEXT,
/*MENU  ST:2, PD:01, ID:05*/ "Exit    ", MENU_TEXT,/*DEF exit*/

/*MENU  ST:3, PD:05, ID:06*/ "Fast    ", MENU_RADIO,
/*MENU  ST:3, PD:05, ID:07*/ "Slow    ", MENU_RADIO,

MENU_END
};

#define SUBMENUDEFINE_COUNT 3

flash unsigned char SubMenuDefine[]={
/*SUBMENU of ID:00 */ 1, 3,
/*SUBMENU of ID:01 */ 4, 2,
/*SUBMENU of ID:03 */ 6, 2,
0
};

#define _MENU_INCLUDE
void ExecuteMenu(unsigned char MenuID);
#endif
