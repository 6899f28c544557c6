/*
 * Defines string constants that serve as Qt object names, shared by the code that sets a name and
 * the code that looks it up. Being inline constants, they can be included from many source files
 * without clashing. The constants stand in alphabetical order, and each value is distinct, which a
 * lookup by name depends on.
 */
#pragma once
// The names the window gives its parts, by which tests, benchmarks and the saved layout of
// the toolbar and docks find them. One place, so that renaming a part is one change.

namespace Editor::ObjectName {

// The value's prefix tells the sort of part: act for an action, btn for a button, mnu for a menu,
// lbl for a label, dck for a dock.
inline constexpr char AboutAction[] = "actAbout";
inline constexpr char AddAction[] = "actAdd";
inline constexpr char AddChildAction[] = "actAddChild";
inline constexpr char CopyAction[] = "actCopy";
inline constexpr char CutAction[] = "actCut";
inline constexpr char DeleteAction[] = "actDelete";
inline constexpr char DismissReloadButton[] = "btnDismissReload";
inline constexpr char DuplicateAction[] = "actDuplicate";
inline constexpr char EditCaptionAction[] = "actEditCaption";
inline constexpr char EditMenu[] = "mnuEdit";
inline constexpr char ExitAction[] = "actExit";
inline constexpr char ExportAction[] = "actExport";
inline constexpr char ExportAsAction[] = "actExportAs";
inline constexpr char ExportProjectAction[] = "actExportProject";
inline constexpr char ExportStatusLabel[] = "lblExportStatus";
inline constexpr char FileMenu[] = "mnuFile";
inline constexpr char FindAction[] = "actFind";
inline constexpr char FindBar[] = "findBar";
inline constexpr char FindEdit[] = "edtFind";
inline constexpr char FindLabel[] = "lblFind";
inline constexpr char FindNextAction[] = "actFindNext";
inline constexpr char FindPreviousAction[] = "actFindPrevious";
inline constexpr char HelpMenu[] = "mnuHelp";
inline constexpr char ImportAction[] = "actImport";
inline constexpr char ImportAgainButton[] = "btnImportAgain";
inline constexpr char IndentAction[] = "actIndent";
// Names the display itself; the parts around it have the separate names that begin with Preview.
inline constexpr char LcdPreview[] = "lcdPreview";
inline constexpr char MainWindow[] = "mainWindow";
inline constexpr char MenuTree[] = "menuTree";
inline constexpr char MoveDownAction[] = "actMoveDown";
inline constexpr char MoveUpAction[] = "actMoveUp";
inline constexpr char NewAction[] = "actNew";
inline constexpr char OutdentAction[] = "actOutdent";
inline constexpr char PasteAction[] = "actPaste";
inline constexpr char Preview[] = "preview";
inline constexpr char PreviewBackButton[] = "btnPreviewBack";
inline constexpr char PreviewDisplayArea[] = "previewDisplayArea";
// Qt's saved window state identifies docks and toolbars by these strings, so changing a value
// makes a layout saved earlier lose track of that part.
inline constexpr char PreviewDock[] = "dckPreview";
inline constexpr char PreviewDownButton[] = "btnPreviewDown";
inline constexpr char PreviewEnterButton[] = "btnPreviewEnter";
inline constexpr char PreviewNoteLabel[] = "lblPreviewNote";
inline constexpr char PreviewRowsBox[] = "cbxPreviewRows";
inline constexpr char PreviewUpButton[] = "btnPreviewUp";
inline constexpr char ProblemsDock[] = "dckProblems";
// TProblemsPanel gives itself this name in its constructor, while the dock has its own.
inline constexpr char ProblemsPanel[] = "problemsPanel";
inline constexpr char PropertyPanel[] = "propertyPanel";
inline constexpr char RecentMenu[] = "mnuRecent";
inline constexpr char RedoAction[] = "actRedo";
inline constexpr char ReloadBar[] = "reloadBar";
inline constexpr char ShortcutsAction[] = "actShortcuts";
inline constexpr char ShortcutsTable[] = "tblShortcuts";
// Here the value differs from the constant's name, so search for both when tracing its use.
inline constexpr char Splitter[] = "treeAndProperties";
inline constexpr char ToolBar[] = "mainToolBar";
inline constexpr char UndoAction[] = "actUndo";

}  // namespace Editor::ObjectName
