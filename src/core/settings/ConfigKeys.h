#pragma once
// Section and key names of notes.cfg, shared by its reader and its writer.
// The spellings are those of files already in use ("Undeline", "shemes").

#include <QString>

namespace ConfigKeys {

inline const QString headerFont = QStringLiteral("Header Font");
inline const QString textFont = QStringLiteral("Text Font");
inline const QString General = QStringLiteral("General");
inline const QString Sounds = QStringLiteral("Sound shemes");
inline const QString Others = QStringLiteral("Others");
inline const QString alpha = QStringLiteral("Alpha");
inline const QString hotKeys = QStringLiteral("HOTKEYS");
inline const QString Notes = QStringLiteral("Notes");
inline const QString editor = QStringLiteral("Editor");
inline const QString Printer = QStringLiteral("Printer");

// The keys of a font, the same in every font section.
inline const QString FontName = QStringLiteral("Name");
inline const QString BoldFlag = QStringLiteral("Bold flag");
inline const QString ItalicFlag = QStringLiteral("Italic flag");
inline const QString StrikeFlag = QStringLiteral("Strike flag");
inline const QString UnderlineFlag = QStringLiteral("Undeline flag");
inline const QString FontSize = QStringLiteral("Size");

// "Sound shemes" keys, indexed by SoundEvent.
inline const QString SoundKeys[4] = {
    QStringLiteral("Remind messages"),
    QStringLiteral("Late messages"),
    QStringLiteral("Default"),
    QStringLiteral("VIP"),
};

// "HOTKEYS" keys, indexed like Settings::hotKeys.
inline const QString HotKeyKeys[5] = {
    QStringLiteral("New note"),
    QStringLiteral("Editor"),
    QStringLiteral("Options"),
    QStringLiteral("Quick note"),
    QStringLiteral("Clipboard note"),
};

// "HOTKEYS": whether the keys above are grabbed.
inline const QString UseGlobalShortcutsKey = QStringLiteral("Use global shortcuts");

// "Editor" column keys C0..C3.
inline const QString ColumnKeys[4] = {
    QStringLiteral("C0"),
    QStringLiteral("C1"),
    QStringLiteral("C2"),
    QStringLiteral("C3"),
};

// The template for new notes lives next to notes.cfg in the data folder.
inline const QString DefaultNoteFileName = QStringLiteral("dnote.dat");

// The language whose texts are built in.
inline const QString DefaultLanguage = QStringLiteral("English");

} // namespace ConfigKeys
