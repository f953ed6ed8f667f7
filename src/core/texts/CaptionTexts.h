#pragma once
// The rows of the "Captions" table (the labels, buttons, menus and lists of
// every window) by name. The list below is the one place that gives a row
// its name, its number and its built-in English text: the enum and the
// English table are both made from it. The numbers are those of the
// language files and never change; rows missing here are empty in English.
// A run of consecutive rows (the months, the week days, the alarm kinds,
// ...) is read from its first row with an offset.

#include <array>

// PINVALE_CAPTION_TEXTS(X) calls X(name, row number, English text) per row.
#define PINVALE_CAPTION_TEXTS(X) \
    X(ProductName, 0, "Pinvale 3.02") \
    /* The Find dialog. */ \
    X(FindWhat, 28, "Find What:") \
    X(FindWholeStringOnly, 29, "Match Whole String Only") \
    X(FindTitle, 30, "Find Note") \
    X(FindFirst, 31, "Find") \
    X(FindNext, 32, "Find Next") \
    X(FindCancel, 33, "Cancel") \
    X(FindClose, 35, "Close") \
    /* The note menu; the default remind-later item reads "Default (15 min)". */ \
    X(MenuRemindDefaultBefore, 44, "Default (") \
    X(MenuRemindDefaultAfter, 45, "min)") \
    X(ExportFilePrefix, 46, "Note_") \
    X(MenuEditNote, 47, "Edit Note") \
    X(MenuRemindLater, 48, "Remind Later") \
    X(MenuRemind5, 49, "5 min") \
    X(MenuRemind15, 50, "15 min") \
    X(MenuRemind30, 51, "30 min") \
    X(MenuExport, 52, "Save Notes Text To File...") \
    X(MenuHide, 53, "Hide") \
    X(MenuDelete, 54, "Delete Permanently") \
    X(MenuClose, 55, "Close") \
    /* The panel's commands and menu. */ \
    X(PanelNewNote, 56, "Add New Note") \
    X(PanelEditor, 57, "Notes Editor") \
    X(PanelNotes, 58, "Notes") \
    X(PanelScheduled, 59, "Show Currently Scheduled Tasks") \
    X(PanelShowAll, 60, "Show All Notes") \
    X(PanelHideAll, 61, "Hide All Visible Notes") \
    X(PanelOptions, 62, "Options") \
    X(PanelAbout, 63, "About...") \
    X(PanelRestore, 64, "Restore") \
    X(PanelClose, 65, "Close") \
    X(PanelTitle, 66, "Pinvale Toolbar") \
    X(ExportTitle, 67, "Save Note As Text Document") \
    X(MenuColor, 69, "Color") \
    /* The Options dialog. */ \
    X(OptionsTitle, 78, "Options") \
    X(OptionsGeneralTab, 79, "General") \
    X(OptionsOthersTab, 81, "Others") \
    X(OptionsSoundsTab, 82, "Sounds") \
    X(OptionsAboutTab, 84, "About") \
    X(OptionsProgramGroup, 85, "Program:") \
    X(OptionsAutoRun, 86, "Start with the desktop session") \
    X(OptionsTrayOnStartup, 87, "Minimize Toolbar on startup") \
    X(OptionsWarning, 88, "Warn me before deleting notes permanently") \
    X(OptionsRemindInterval, 89, "Time Between Reminders") \
    X(OptionsMinutes, 90, "min") \
    X(OptionsFontsGroup, 91, "Notes fonts:") \
    X(OptionsHeaderFont, 92, "Header") \
    X(OptionsTextFont, 93, "Text") \
    X(OptionsHeaderFontSelect, 94, "Select") \
    X(OptionsTextFontSelect, 95, "Select") \
    X(OptionsTransparency, 96, "Transparency (needs a compositing window manager)") \
    X(OptionsLevelsGroup, 97, "Note Transparency:") \
    X(OptionsMinLevel, 98, "Min level:") \
    X(OptionsMaxLevel, 99, "Max level:") \
    X(OptionsSpeed, 100, "Speed:") \
    X(OptionsPercent, 101, "%") \
    X(OptionsLanguage, 102, "Language:") \
    /* The language list of older versions; the known languages' own table names them now. */ \
    X(LanguageListEnglish, 103, "English") \
    X(LanguageListRussian, 104, "Русский (Russian)") \
    X(LanguageListGerman, 105, "Deutsch (German)") \
    X(LanguageListDutch, 106, "Nederlands (Dutch)") \
    X(LanguageListPolish, 107, "Polski (Polish)") \
    X(LanguageListChinese, 108, "中文 (Chinese)") \
    X(LanguageListUkrainian, 109, "Українська (Ukrainian)") \
    X(LanguageListFrench, 110, "Français (French)") \
    X(LanguageListSpanish, 111, "Español (Spanish)") \
    X(LanguageListMaltese, 112, "Malti (Maltese)") \
    /* Global shortcuts, their key labels and what became of each key. */ \
    X(ShortcutsGroup, 115, "Shortcuts:") \
    X(ShortcutNewNote, 116, "Create New Note:") \
    X(ShortcutEditor, 117, "Open Notes Editor:") \
    X(ShortcutOptions, 118, "Options Menu:") \
    /* The Options dialog. */ \
    X(OptionsCommandsGroup, 119, "Notes Commands:") \
    X(OptionsClassicCommands, 120, "Classical (Old)") \
    X(OptionsNewCommands, 121, "New") \
    X(OptionsCustomCommands, 122, "Other") \
    X(OptionsNewShowAll, 123, "Show All") \
    X(OptionsNewScheduled, 124, "Currently Scheduled Tasks") \
    X(OptionsNewHideAll, 125, "Hide All") \
    /* The sound events, a run from EventRemind in the order of the event sounds. */ \
    X(OptionsEvent, 126, "Event:") \
    X(EventRemind, 127, "Remind") \
    X(EventLate, 128, "Late Note") \
    X(EventShowNote, 129, "Show Note (Default)") \
    X(EventVip, 130, "VIP note") \
    X(OptionsSoundPath, 131, "Sound Path:") \
    X(OptionsSetDefaultSound, 132, "Set Default") \
    X(OptionsTestSound, 133, "Test") \
    X(OptionsBrowseSound, 134, "Browse...") \
    /* The About page; AboutMore is left empty for a language to fill. */ \
    X(AboutSlogan, 138, "Easy to use organizer for the Linux desktop") \
    X(AboutMore, 139, "") \
    X(AboutUpdates, 140, "Updating the program:") \
    X(AboutSupport, 141, "Program Support:") \
    X(AboutHome, 142, "Pinvale Homepage:") \
    X(AboutUpdatesLink, 143, "Click here!") \
    X(AboutSupportLink, 144, "Support Center") \
    X(AboutHomeLink, 145, "About Pinvale") \
    X(OptionsHelp, 146, "Help") \
    X(OkButton, 147, "OK") \
    X(CancelButton, 148, "Cancel") \
    X(AboutVisitHomepage, 150, "Visit the Pinvale homepage!") \
    /* Global shortcuts. */ \
    X(ShortcutQuickNote, 151, "Create Quick Note:") \
    /* Features this program does not have; the rows keep their places. */ \
    X(ReminderTitle, 152, "Reminder") \
    X(ReminderActivate, 153, "Activate Reminders") \
    X(ReminderChooseMoment, 154, "Choose date and time of the reminder:") \
    X(ReminderKeepsAlarm, 155, "Activating reminders will not affect alarm settings") \
    /* The note menu. */ \
    X(MenuRemindEnabled, 157, "[Enabled]") \
    /* Features this program does not have; the rows keep their places. */ \
    X(PrintSetup, 158, "Print Setup:") \
    X(PrintTextFont, 159, "Text Font...") \
    X(PrintAddSignature, 160, "Add Signature") \
    /* Global shortcuts. */ \
    X(ShortcutEditableClipboard, 161, "Turn On Quick Editor For 'Clipboard' Notes") \
    X(ShortcutClipboardNote, 162, "Create 'Clipboard' Note:") \
    /* The Notes Editor; its columns are a run from EditorColumnNumber. */ \
    X(EditorTitle, 171, "Notes Editor") \
    X(EditorListTitle, 172, "Notes DataBase") \
    X(EditorColumnNumber, 173, "#") \
    X(EditorColumnCaption, 174, "Note Caption") \
    X(EditorColumnAlarm, 175, "Alarm Setting") \
    X(EditorColumnStatus, 176, "Status") \
    X(EditorNew, 177, "New") \
    X(EditorShow, 178, "Show") \
    X(EditorEdit, 179, "Edit") \
    X(EditorDelete, 180, "Delete") \
    X(EditorSearch, 181, "Search") \
    X(EditorClose, 182, "Close") \
    /* The note dialog. */ \
    X(NoteMainTab, 193, "Main") \
    X(NoteActionsTab, 194, "Actions") \
    X(AlarmKindWizard, 195, "Alarm Wizard") \
    X(NoteTextLabel, 196, "Text (First Line - Header):") \
    X(NotePosition, 197, "Position:") \
    X(NoteGeneralTab, 198, "General") \
    X(NoteColorScheme, 201, "Color scheme:") \
    X(NoteBackgroundColor, 202, "Background") \
    X(NoteHeaderColor, 203, "Header") \
    X(NoteTextColor, 204, "Text") \
    X(NotePlaySound, 205, "Play Sound With Alarm:") \
    X(NoteTestSound, 206, "Test") \
    X(NoteBrowseSound, 207, "Browse") \
    X(NoteQuickAlarm, 208, "Quick Alarm Settings") \
    /* The alarm kinds' names (the kinds' table in AlarmKind.cpp names each). */ \
    X(AlarmKindNow, 209, "Now!") \
    X(AlarmKindDateTime, 210, "Date & Time:") \
    X(AlarmKindTime, 211, "Time:") \
    X(AlarmKindDate, 212, "Date:") \
    X(AlarmKindEveryStartup, 213, "Every Startup") \
    X(AlarmKindWeeklySetTime, 214, "Weekly, Set Time") \
    X(AlarmKindWeeklyNoSetTime, 215, "Weekly, No Set Time") \
    /* The months list, a run from EveryMonth ("Monthly", January .. December). */ \
    X(EveryMonth, 216, "Monthly") \
    X(January, 217, "January") \
    X(February, 218, "February") \
    X(March, 219, "March") \
    X(April, 220, "April") \
    X(May, 221, "May") \
    X(June, 222, "June") \
    X(July, 223, "July") \
    X(August, 224, "August") \
    X(September, 225, "September") \
    X(October, 226, "October") \
    X(November, 227, "November") \
    X(December, 228, "December") \
    /* The week days list, a run from EveryDay ("Daily", Sunday .. Saturday). */ \
    X(EveryDay, 229, "Daily") \
    X(Sunday, 230, "Sunday") \
    X(Monday, 231, "Monday") \
    X(Tuesday, 232, "Tuesday") \
    X(Wednesday, 233, "Wednesday") \
    X(Thursday, 234, "Thursday") \
    X(Friday, 235, "Friday") \
    X(Saturday, 236, "Saturday") \
    X(NoteSizeGroup, 237, "Size (Screen Scale):") \
    /* The sizes, a run from NoteSizeSmall. */ \
    X(NoteSizeSmall, 238, "1/25") \
    X(NoteSizeMedium, 239, "1/16") \
    X(NoteSizeLarge, 240, "1/9") \
    X(NoteSizeCustom, 241, "Custom...") \
    X(NoteWidth, 242, "Width:") \
    X(NoteHeight, 243, "Height:") \
    X(NoteOnTop, 244, "On Top") \
    X(NoteVip, 245, "VIP") \
    /* Features this program does not have; the rows keep their places. */ \
    X(ActionsSelect, 246, "Select Action:") \
    X(ActionsStartPrograms, 247, "Start Programs") \
    X(ActionsOpenUrl, 248, "Open URL") \
    X(ActionsProgramsTab, 250, "Start Programs") \
    X(ActionsUrlTab, 251, "Open URL") \
    X(ActionsFile, 253, "File") \
    X(ActionsParameters, 254, "Parameters") \
    X(ActionsBrowse, 255, "Browse...") \
    X(ActionsAddAction, 256, "Add Action") \
    X(ActionsTestAction, 257, "Test Action") \
    X(ActionsProgramList, 258, "List Of Applications") \
    X(ActionsRemoveAction, 259, "Remove") \
    X(ActionsWebSite, 260, "Web Site*") \
    X(ActionsAddSite, 261, "Add Site") \
    X(ActionsTestSite, 262, "Test Site") \
    X(ActionsSitesInBrowser, 263, "* All sites will be opened in your web browser") \
    X(ActionsSiteList, 264, "List of Sites") \
    X(ActionsRemoveSite, 265, "Remove site") \
    /* The Options dialog. */ \
    X(OptionsSoundsGroup, 266, "Sounds:") \
    X(ShortcutsTurnOff, 267, "Turn Off All Shortcuts") \
    X(OptionsSetDefault, 268, "Set Default") \
    X(OptionsDefaultNoteGroup, 269, "Default Note:") \
    X(OptionsExample, 270, "Default Note Example:") \
    X(OptionsChangeDefaultNoteLabel, 271, "Click To Change Default Note:") \
    X(OptionsChangeDefaultNote, 272, "Change...") \
    X(OptionsResetDefaultNote, 273, "Reset To Default Settings") \
    X(OptionsRandomColor, 274, "Use random color for each note") \
    X(OptionsRandomPosition, 275, "Use random position for each note") \
    /* Features this program does not have; the rows keep their places. */ \
    X(AdvancedTitle, 278, "Advanced Alarm Settings") \
    X(AdvancedQuickDisabled, 279, "Note! Quick Alarm Setting Is DISABLED") \
    X(AdvancedStartEndTab, 280, "Start/End Date") \
    X(AdvancedRepeatTab, 281, "Repeat") \
    X(AdvancedSelectStart, 282, "Select Start Date") \
    X(AdvancedSelectEnd, 283, "Select End Date") \
    X(AdvancedOnlyOnce, 284, "Only Once") \
    X(AdvancedRepeatWithoutEnd, 285, "Repeat without end date") \
    X(AdvancedRepeatUntil, 286, "Repeat until specified date:") \
    X(AdvancedDate, 287, "Date:") \
    X(AdvancedTime, 288, "Time:") \
    X(AdvancedFrequency, 289, "Alarm Frequency:") \
    X(AdvancedWeekly, 290, "Weekly") \
    X(AdvancedMonthly, 291, "Monthly") \
    X(AdvancedSelectedDates, 292, "Selected dates") \
    X(AdvancedOther, 293, "Other") \
    X(AdvancedEveryMinutes, 294, "Every X Minute(s)") \
    X(AdvancedEveryHours, 295, "Every X Hour(s)") \
    X(AdvancedEveryDays, 296, "Every X Day(s)") \
    X(AdvancedEveryMonths, 297, "Every X Month(s)") \
    X(AdvancedEveryYears, 298, "Every X Year(s)") \
    X(AdvancedAddDate, 299, "Add Date") \
    X(AdvancedRemoveDate, 300, "Remove Date") \
    X(AdvancedScheduleType, 301, "Schedule Type:") \
    X(AdvancedFirstDayOfMonth, 302, "First day of the month") \
    X(AdvancedLastDayOfMonth, 303, "Last day of the month") \
    X(AdvancedDaysOfMonth, 304, "Days of the month") \
    X(AdvancedWeeksOfMonth, 305, "Weeks of the month") \
    X(AdvancedFirstWeek, 306, "1st") \
    X(AdvancedSecondWeek, 307, "2nd") \
    X(AdvancedThirdWeek, 308, "3rd") \
    X(AdvancedFourthWeek, 309, "4th") \
    X(AdvancedFifthWeek, 310, "5th") \
    X(AdvancedSixthWeek, 311, "6th") \
    X(AdvancedLastWeek, 312, "Last") \
    X(AdvancedSunday, 313, "Sunday") \
    X(AdvancedMonday, 314, "Monday") \
    X(AdvancedTuesday, 315, "Tuesday") \
    X(AdvancedWednesday, 316, "Wednesday") \
    X(AdvancedThursday, 317, "Thursday") \
    X(AdvancedFriday, 318, "Friday") \
    X(AdvancedSaturday, 319, "Saturday") \
    X(ViewingDays, 320, "Viewing Days:") \
    X(ViewingSunday, 321, "Sunday") \
    X(ViewingMonday, 322, "Monday") \
    X(ViewingTuesday, 323, "Tuesday") \
    X(ViewingWednesday, 324, "Wednesday") \
    X(ViewingThursday, 325, "Thursday") \
    X(ViewingFriday, 326, "Friday") \
    X(ViewingSaturday, 327, "Saturday") \
    X(AdvancedWeeklyFrequency, 328, "Weekly Frequency:") \
    X(AdvancedEveryWeek, 329, "Every week") \
    X(AdvancedBiWeekly, 330, "Bi-weekly") \
    X(AdvancedEveryXWeeks, 331, "Every X weeks") \
    /* The colour schemes; ColorSchemeNames gives them in the order of the scheme lists. */ \
    X(SchemeYellow, 332, "Yellow") \
    X(SchemeBlue, 333, "Blue") \
    X(SchemeGreen, 334, "Green") \
    X(SchemeRed, 335, "Red") \
    X(SchemeOrange, 336, "Orange") \
    X(SchemeWhite, 337, "White") \
    X(SchemeSkyBlue, 338, "Sky-blue") \
    X(SchemeOther, 339, "Other") \
    /* Features this program does not have; the rows keep their places. */ \
    X(AdvancedDayOfWeek, 340, "Day of the week:") \
    X(AdvancedWeekOfMonth, 341, "Week of the month:") \
    /* The note dialog. */ \
    X(NoteIncludeModDate, 342, "Include Modification Date") \
    /* Features this program does not have; the rows keep their places. */ \
    X(SkinTab, 343, "Skin") \
    X(SkinUse, 344, "Use Skin") \
    X(SkinName, 345, "Skin Name:") \
    X(SkinAuthor, 346, "Author:") \
    X(SkinComment, 347, "Comment:") \
    X(AppearanceTime, 348, "Appearance Time:") \
    /* The colour schemes. */ \
    X(SchemeViolet, 349, "Violet") \
    /* The note dialog. */ \
    X(NoteRoomLeft, 350, "Room left: %1 bytes") \
    /* The Options dialog. */ \
    X(OptionsNoCompositor, 390, "No compositing manager is running, so transparency has no visible effect.") \
    /* Global shortcuts. */ \
    X(ShortcutsUse, 391, "Use global shortcuts") \
    X(ShortcutWorks, 392, "Works") \
    X(ShortcutTaken, 393, "Another program holds this key") \
    X(ShortcutUsedTwice, 394, "Another shortcut has this key") \
    /* The note dialog. */ \
    X(NoSoundDevice, 395, "No sound device") \
    /* Global shortcuts. */ \
    X(ShortcutNoSuchKey, 396, "This keyboard has no such key") \
    X(ShortcutImpossible, 397, "Not possible here") \
    X(ShortcutsWaylandOnly, 398, "On this Wayland desktop the shortcuts work only while a window of an X11 program has the focus.") \
    X(ShortcutsNoX11, 399, "Global shortcuts are not possible here: keys can only be grabbed on an X11 display.") \
    X(ShortcutRefused, 400, "%1 cannot be used as a shortcut") \
    /* The Options dialog, under the language list. */ \
    X(OptionsLanguageIncomplete, 450, "The language file %1 is incomplete; the texts it lacks (%2) are shown in English.") \
    X(OptionsLanguageUnusable, 451, "The language file %1 cannot be used, so the texts are shown in English.") \
    X(WizardNextDue, 452, "Next due:") \
    /* Typing into a note where it stands: the panel menu's command, and the */ \
    /* editor's name for screen readers (%1: the note's header). */ \
    X(PanelQuickNote, 480, "Quick Note") \
    X(NoteEditingInPlace, 481, "Editing note %1") \
    /* Putting a note off, and the Notes Editor. */ \
    X(MenuPutAwayUntilDue, 500, "Put away until due") \
    X(MenuRemindOneHour, 501, "1 hour") \
    X(MenuRemindTomorrowAt, 502, "Tomorrow at %1") \
    X(MenuRemindAt, 503, "At...") \
    X(RemindAtTitle, 504, "Remind at") \
    X(DueAt, 505, "Due %1") \
    X(EditorNextDueColumn, 506, "Next due") \
    X(EditorFilter, 507, "Filter") \
    X(PanelArrange, 508, "Arrange notes") \
    X(MenuMoreNotes, 509, "More...") \
    /* Desktop notifications: the Options switch and the notification's actions. */ \
    X(OptionsAnnounceDueNotes, 525, "Also announce due notes as desktop notifications") \
    X(NotificationShow, 526, "Show") \
    X(NotificationRemind15, 527, "Remind in 15 min") \
    X(NotificationPutAway, 528, "Put away") \
    /* Options, General, on a Wayland display without X11. */ \
    X(OptionsWaylandLimits, 529, "Running on Wayland: exact note places, \"On Top\" and global shortcuts need X11 or XWayland.") \
    /* The help window, where no web browser shows the help. */ \
    X(HelpWindowTitle, 530, "Pinvale Help") \
    /* The note dialog's Actions page: whether the note's actions run. */ \
    X(ActionsRunWhenDue, 531, "Run these actions when the note comes due")

enum class CaptionText : int {
#define PINVALE_TEXT_ROW(name, row, english) name = row,
    PINVALE_CAPTION_TEXTS(PINVALE_TEXT_ROW)
#undef PINVALE_TEXT_ROW
};

// The colour schemes in the order of every list of them (the note dialog's,
// the note menu's, a script's colour names): the seven first schemes,
// "Violet", then "Other".
inline constexpr std::array<CaptionText, 9> ColorSchemeNames = {
    CaptionText::SchemeYellow, CaptionText::SchemeBlue,    CaptionText::SchemeGreen,
    CaptionText::SchemeRed,    CaptionText::SchemeOrange,  CaptionText::SchemeWhite,
    CaptionText::SchemeSkyBlue, CaptionText::SchemeViolet, CaptionText::SchemeOther,
};
