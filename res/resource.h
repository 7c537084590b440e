/* Resource and command ids, shared by res/nuvrel.rc and the program code. */
#ifndef NUVREL_RES_RESOURCE_H
#define NUVREL_RES_RESOURCE_H

#define IDD_ABOUT       100
#define IDS_ABOUT_MENU  101
#define IDD_PUZZLE      102
#define IDI_APP         128
#define IDM_ABOUT       0x0010

#define IDC_SOLVE       1000
#define IDC_RESTORE     1001
#define IDC_CLEAR       1002
#define IDC_EXIT        1003
#define IDC_SAVE        1004

/* Resource language: LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED (0x0804). */
#define NUVREL_LANG     4
#define NUVREL_SUBLANG  2

#endif
