#pragma once
// The rows of the "Texts & Hints" table (tool tips, the tray tip, the
// example note's words) by name. The list below is the one place that gives
// a row its name, its number and its built-in English text: the enum and the
// English table are both made from it. The numbers are those of the
// language files and never change; rows missing here are empty in English.

// PINVALE_HINT_TEXTS(X) calls X(name, row number, English text) per row.
#define PINVALE_HINT_TEXTS(X) \
    X(CloseProgram, 1, "Close Program") \
    X(FindFirst, 5, "Find first note containing these words") \
    X(FindNext, 6, "Find next note containing these words") \
    X(TrayTip, 10, "Pinvale v 3.02") \
    X(PanelNewNote, 12, "Add New Note") \
    X(PanelEditor, 13, "Notes Editor") \
    X(PanelScheduled, 14, "Show All Currently Scheduled Tasks") \
    X(PanelShowAll, 15, "Show All Notes") \
    X(PanelHideAll, 16, "Hide All Visible Notes") \
    X(PanelOptions, 17, "Options") \
    X(PanelAbout, 18, "About...") \
    X(PanelMinimize, 19, "Minimize To Tray") \
    X(PanelClose, 20, "Close") \
    X(OptionsBrowseSound, 22, "Select Sound File For This Event") \
    X(OptionsHeaderFont, 28, "Select Header Font") \
    X(OptionsTextFont, 29, "Select Text Font") \
    X(OptionsTransparency, 30, "Use Transparency for notes drawing") \
    X(OptionsSetDefaultSound, 31, "Set Default Sound For This Event") \
    X(OptionsTestSound, 32, "Play Selected Sound") \
    X(NoteClose, 34, "Close") \
    X(NoteHide, 35, "Hide") \
    X(NoteRemindLater, 36, "Remind Later") \
    X(NoteDelete, 37, "Permanently Delete Sticker") \
    X(NoteEdit, 38, "Edit Note") \
    X(NoteOnTop, 39, "Toggle Always On Top") \
    X(RestoreOldText, 40, "Restore Old Text") \
    X(SetNewText, 41, "Set New Text") \
    X(SelectViewDate, 42, "Select Date To View Note") \
    X(SelectViewTime, 43, "Select Time To View Note") \
    X(AboutTips, 44, "Click Here To Display Next Note") \
    X(EditorNew, 45, "Add New Note") \
    X(EditorShow, 46, "Show Selected Note") \
    X(EditorEdit, 47, "Edit Selected Note") \
    X(EditorDelete, 48, "Delete Selected Note") \
    X(EditorSearch, 49, "Find Note") \
    X(ExampleHeader, 50, "Header") \
    X(ExampleTextWord, 51, "Text") \
    /* A note typed into where it stands, and the command that makes one. */ \
    X(NoteInPlaceKeys, 120, "Ctrl+Enter stores the note, Escape puts its text back, Tab leaves it") \
    X(PanelQuickNote, 121, "Make a note on the desktop and type into it at once")

enum class HintText : int {
#define PINVALE_TEXT_ROW(name, row, english) name = row,
    PINVALE_HINT_TEXTS(PINVALE_TEXT_ROW)
#undef PINVALE_TEXT_ROW
};
