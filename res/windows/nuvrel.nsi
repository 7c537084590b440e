; The Windows installer: nuvrel.exe, nuvrel-solve.exe and the licence under Program Files, a
; Start-menu shortcut to the window program and an entry in Add/Remove Programs, all of which
; its uninstaller takes away again. The build (CMakeLists.txt beside this file) gives makensis:
;   NUVREL_VERSION   the version, four numbers
;   NUVREL_SOLVE_EXE nuvrel-solve.exe
;   NUVREL_GUI_EXE   nuvrel.exe, when the build has the window program
;   NUVREL_LICENSE   the licence, with Windows line ends
;   NUVREL_ICON      the program's icon
;   NUVREL_OUTFILE   the installer to write

; A 64-bit installer: a 32-bit one would run on 64-bit Windows only through its 32-bit layer.
Unicode true
Target amd64-unicode

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Nuvrel"

Name "Nuvrel"
OutFile "${NUVREL_OUTFILE}"
InstallDir "$PROGRAMFILES64\Nuvrel"
RequestExecutionLevel admin
ManifestDPIAware true
SetCompressor /SOLID lzma
Icon "${NUVREL_ICON}"
UninstallIcon "${NUVREL_ICON}"

; The pages speak the user's language where it is one of these, English otherwise.
LoadLanguageFile "${NSISDIR}\Contrib\Language files\English.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\SimpChinese.nlf"

VIProductVersion "${NUVREL_VERSION}"
VIFileVersion "${NUVREL_VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "Nuvrel"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "The Nuvrel developers"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "Nuvrel setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${NUVREL_VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${NUVREL_VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Copyright (c) The Nuvrel developers, MIT licence"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
  ; The shortcut is for every user of the machine, as the programs are.
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "/oname=nuvrel-solve.exe" "${NUVREL_SOLVE_EXE}"
  File "/oname=LICENSE.txt" "${NUVREL_LICENSE}"
!ifdef NUVREL_GUI_EXE
  File "/oname=nuvrel.exe" "${NUVREL_GUI_EXE}"
  CreateShortcut "$SMPROGRAMS\Nuvrel.lnk" "$INSTDIR\nuvrel.exe"
!endif
  WriteUninstaller "$INSTDIR\uninstall.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Nuvrel"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${NUVREL_VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Nuvrel developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
!ifdef NUVREL_GUI_EXE
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\nuvrel.exe,0"
!else
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\uninstall.exe,0"
!endif
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize 0 $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Nuvrel.lnk"
  Delete "$INSTDIR\nuvrel.exe"
  Delete "$INSTDIR\nuvrel-solve.exe"
  Delete "$INSTDIR\LICENSE.txt"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  Delete "$INSTDIR\uninstall.exe"
  ; Only when empty: files the user put there stay, and so does their folder.
  RMDir "$INSTDIR"
SectionEnd
