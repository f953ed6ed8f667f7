// The menu shared by all note windows: remind later, edit, export as text,
// colour scheme, roll up, delete, close. A window tags the menu with its
// note's Number before it opens; every command finds the window again by it.

#include "app/Globals.h"
#include "rules/NewNotePlacement.h"
#include "rules/NoteExport.h"
#include "app/PanelGlyphs.h"
#include "app/PinvaleApp.h"
#include "rules/SchemeMatch.h"
#include "notes/NoteStore.h"
#include "platform/MessageBox.h"
#include "platform/WindowHelper.h"
#include "settings/UiTexts.h"
#include "windows/ShownNote.h"
#include "windows/NoteWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QStandardPaths>
#include <algorithm>

namespace {

// Pictures of imageList4.
enum : int { imClose = 0, imHide = 1, imRemind = 2, imEdit = 3, imDelete = 7, imExport = 8 };

// Captions rows.
enum : int {
    // Rows of the captions table, read through Language->caption; the colour items reach theirs
    // through colorCaption.
    capDefaultOpen = 44, capMinClose = 45, capEditNote = 47, capRemindLater = 48, capFiveMin = 49,
    capFifteenMin = 50, capThirtyMin = 51, capExport = 52, capHide = 53, capDelete = 54, capClose = 55,
    capColor = 69, capEnabled = 157, capFirstScheme = 332, capOther = 339, capViolet = 349,
};

// The colour submenu has nine items, indices 0 to 8. Each index is also the tag passed to
// colorItemClick, markScheme and schemeOf.
constexpr int ColorItemCount = 9;
constexpr int VioletItem = 7;
constexpr int OtherItem = 8;

const char *const ExportTitle = "Save note as text document";
const char *const ExportFilter = "Text Documents (TXT) (*.txt)";

// Maps an item to its caption row. Item 0 gives 332, item 6 gives 338, item 7 gives capViolet
// (349) and item 8 gives capOther (339).
int colorCaption(int item)
{
    if (item == VioletItem)
        return capViolet;
    if (item == OtherItem)
        return capOther;
    return capFirstScheme + item;
}

// Where the user wants the note's text; empty when cancelled.
QString askExportPath(const QString &proposal)
{
    QFileDialog dialog(nullptr, QString::fromLatin1(ExportTitle));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QString::fromLatin1(ExportFilter));
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // The user's documents rather than wherever the program was started.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home directory when the documents location is empty or does not exist.
    dialog.setDirectory(QDir(documents).exists() ? documents : QDir::homePath());
    dialog.selectFile(proposal);
    // Cancelling, or accepting with no selection, yields an empty string, which the caller treats
    // as nothing to write.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

void PinvaleApp::buildNoteMenu()
{
    imageList4.width = 14;
    imageList4.height = 14;
    // imageList4 takes imageList2's glyphs, then blank pixmaps fill up to index imExport. With
    // five glyphs, for example, blanks fill 5 to 7 and the export picture lands at 8.
    for (int i = 0; i < imageList2.images.size(); ++i)
        imageList4.images.append(imageList2.glyph(i, 0));
    while (imageList4.images.size() < imExport)
        imageList4.images.append(QPixmap());
    imageList4.images.append(PanelGlyphs::picture(ppExport, 14));
    const auto image = [this](int index) { return QIcon(imageList4.image(index)); };

    popupMenu2 = new QMenu(this);
    // Captions start empty here; applyNoteMenuLanguage fills them once all actions exist.
    remindlater1 = popupMenu2->addMenu(image(imRemind), QString());
    n5min1 = remindlater1->addAction(QString(), this, &PinvaleApp::n5min1Click);
    n10min1 = remindlater1->addAction(QString(), this, &PinvaleApp::n10min1Click);
    n151 = remindlater1->addAction(QString(), this, &PinvaleApp::n151Click);
    n30min1 = remindlater1->addAction(QString(), this, &PinvaleApp::n30min1Click);
    ontop1 = popupMenu2->addAction(image(imEdit), QString(), this, &PinvaleApp::ontop1Click);
    popupMenu2->addSeparator();
    exporttotext1 = popupMenu2->addAction(image(imExport), QString(), this, &PinvaleApp::exporttotext1Click);
    popupMenu2->addSeparator();

    color1 = popupMenu2->addMenu(QString());
    color1->menuAction()->setCheckable(true);
    // The group makes the colour items exclusive, so checking one unchecks the others.
    auto *schemes = new QActionGroup(color1);
    for (int i = 0; i < ColorItemCount; ++i) {
        QAction *item = color1->addAction(Language->caption(colorCaption(i)));
        item->setCheckable(true);
        // Stored as the action's data; the click handler uses the captured i instead.
        item->setData(i); // the item's Tag
        schemes->addAction(item);
        connect(item, &QAction::triggered, this, [this, i] { colorItemClick(i); });
        colorItems.append(item);
    }
    popupMenu2->addSeparator();

    hidenote1 = popupMenu2->addAction(image(imHide), QString(), this, &PinvaleApp::hidenote1Click);
    permanentlydelete1 = popupMenu2->addAction(image(imDelete), QString(), this, &PinvaleApp::permanentlydelete1Click);
    close2 = popupMenu2->addAction(image(imClose), QString(), this, &PinvaleApp::close2Click);
    applyNoteMenuLanguage();
}

void PinvaleApp::applyNoteMenuLanguage()
{
    // Returns early when the language changes before buildNoteMenu has created the menu.
    if (!popupMenu2)
        return;
    remindlater1->setTitle(Language->caption(capRemindLater));
    // Overwritten by popupMenu2Popup each time the menu opens, with the configured interval in
    // minutes.
    n5min1->setText(Language->caption(capFiveMin));
    n10min1->setText(Language->caption(capFiveMin));
    n151->setText(Language->caption(capFifteenMin));
    n30min1->setText(Language->caption(capThirtyMin));
    ontop1->setText(Language->caption(capEditNote));
    exporttotext1->setText(Language->caption(capExport));
    color1->setTitle(Language->caption(capColor));
    for (int i = 0; i < colorItems.size(); ++i)
        colorItems[i]->setText(Language->caption(colorCaption(i)));
    hidenote1->setText(Language->caption(capHide));
    permanentlydelete1->setText(Language->caption(capDelete));
    close2->setText(Language->caption(capClose));
}

// Matches on the note's Number in the list record; windows without a list node are skipped, and
// null means no window is found.
ShownNote *PinvaleApp::findNoteWindow(int number) const
{
    for (ShownNote *entry : shownWindows) {
        const NoteEntry *node = entry->window->listNode;
        if (node && node->record.number == number)
            return entry;
    }
    return nullptr;
}

void PinvaleApp::popupMenu2Popup()
{
    // remindInterval is in milliseconds and the division truncates, so 600000 shows 10 and 90000
    // shows 1.
    n5min1->setText(Language->caption(capDefaultOpen) + QString::number(Vars->remindInterval / 60000)
                    + QLatin1Char(' ') + Language->caption(capMinClose));
    // popupMenu2Tag holds the Number that the note window set before opening the menu.
    const ShownNote *entry = findNoteWindow(popupMenu2Tag);
    if (!entry)
        return;
    const Note &settings = entry->window->note;
    // An active reminder makes Remind later the bold default item and adds the enabled caption to
    // its title.
    if (settings.reminderActive() == 1) {
        popupMenu2->setDefaultAction(remindlater1->menuAction()); // shown bold
        remindlater1->setTitle(Language->caption(capRemindLater) + QLatin1Char(' ') + Language->caption(capEnabled));
    } else {
        popupMenu2->setDefaultAction(nullptr);
        remindlater1->setTitle(Language->caption(capRemindLater));
    }
    if (settings.useSkin())
        return; // a skin is no scheme: the marks stay as they were
    color1->menuAction()->setChecked(true);
    showSchemeSwatches();
    // markScheme checks only an item whose index equals the mark, so a mark outside 0 to 8 leaves
    // every item unchecked and plain.
    const int mark = SchemeMatch::find(Vars->colorSchemes, {settings.backgrColor, settings.headColor, settings.textColor});
    markScheme(mark);
}

// The custom colours may have changed since the last time.
void PinvaleApp::showSchemeSwatches()
{
    for (int i = 0; i < colorItems.size(); ++i) {
        // Each swatch is drawn from the scheme with the same index as its item.
        const ColorScheme scheme = schemeOf(*Vars, i);
        colorItems[i]->setIcon(QIcon(PanelGlyphs::schemeSwatch(16, toQColor(scheme.backgrColor),
                                                               toQColor(scheme.headColor), toQColor(scheme.textColor))));
    }
}

// Checked, and in bold: beside a swatch the check alone is easy to miss.
void PinvaleApp::markScheme(int tag)
{
    for (int i = 0; i < colorItems.size(); ++i) {
        colorItems[i]->setChecked(i == tag);
        QFont font = colorItems[i]->font();
        font.setBold(i == tag);
        colorItems[i]->setFont(font);
    }
}

void PinvaleApp::remindLater(int minutes, ShownNote *entry)
{
    if (!entry || !entry->window->listNode)
        return;
    NoteWindow *window = entry->window;
    NoteEntry *node = window->listNode;
    // Falls back to one second per tick when tickMs is not positive, so the division below never
    // divides by zero.
    const int tickMs = Vars->tickMs > 0 ? Vars->tickMs : 1000;
    // A countdown of 0 would leave the window hidden for good, as the tick
    // only brings back notes whose window it has taken away first.
    node->record.remindCountdown = std::max(1, minutes * 60000 / tickMs);
    node->fired = 1;
    const Note &s = window->note;
    // The window is hidden out of the topmost band at its stored place.
    WindowHelper::setWindowPos(window, WindowHelper::Band::NotTopmost, QRect(s.left, s.top, s.width, s.height),
                               WindowHelper::HideWindow);
}

void PinvaleApp::n5min1Click()
{
    // Uses the configured interval, converted from milliseconds to whole minutes.
    remindLater(Vars->remindInterval / 60000, findNoteWindow(popupMenu2Tag));
}

void PinvaleApp::n10min1Click()
{
    // This entry's caption is the five-minute text, and it puts the note away for five minutes.
    remindLater(5, findNoteWindow(popupMenu2Tag));
}

void PinvaleApp::n151Click()
{
    remindLater(15, findNoteWindow(popupMenu2Tag));
}

void PinvaleApp::n30min1Click()
{
    remindLater(30, findNoteWindow(popupMenu2Tag));
}

void PinvaleApp::colorItemClick(int tag)
{
    ShownNote *entry = findNoteWindow(popupMenu2Tag);
    if (!entry)
        return;
    NoteWindow *window = entry->window;
    NoteEntry *node = window->listNode;
    color1->menuAction()->setChecked(true);
    const ColorScheme scheme = schemeOf(*Vars, tag);
    // The window's note and the stored record are both set, so the note on screen and the saved
    // list agree.
    window->note.backgrColor = node->record.backgrColor = scheme.backgrColor;
    window->note.headColor = node->record.headColor = scheme.headColor;
    window->note.textColor = node->record.textColor = scheme.textColor;
    // A skin would hide the scheme, so it is turned off on both copies.
    window->note.setUseSkin(0);
    node->record.setUseSkin(0);
    // A flashing note swaps these colours; editing it puts back the ones kept
    // here, which must be the new ones.
    window->vipBackgr = scheme.backgrColor;
    window->vipHead = scheme.headColor;
    markScheme(tag);
    // Marked as modified and then saved at once, rather than waiting for a later save.
    Notes->modified = 1;
    Notes->saveNotes();
    // Repaints last, after the colours and the flash colours are all set.
    window->applyColors();
}

void PinvaleApp::ontop1Click()
{
    if (ShownNote *entry = findNoteWindow(popupMenu2Tag))
        entry->window->editNote();
}

void PinvaleApp::hidenote1Click()
{
    if (ShownNote *entry = findNoteWindow(popupMenu2Tag))
        entry->window->toggleCollapsed();
}

void PinvaleApp::permanentlydelete1Click()
{
    if (ShownNote *entry = findNoteWindow(popupMenu2Tag))
        entry->window->deletePermanently(permanentlydelete1);
}

void PinvaleApp::close2Click()
{
    if (ShownNote *entry = findNoteWindow(popupMenu2Tag))
        entry->window->closeNote(close2);
}

void PinvaleApp::exporttotext1Click()
{
    if (const ShownNote *entry = findNoteWindow(popupMenu2Tag)) {
        // Taken before the dialog: the window may be gone when it returns.
        const NoteWindow *window = entry->window;
        // The header and text come from the stored record; the date flag and the date come from
        // the window's note.
        const StoredNote &stored = window->listNode->record;
        const NoteExportContent content{stored.header, stored.text, window->note.addModDate() == 1,
                                        window->note.modDate()};
        const QString proposal = noteExportFileName(stored.header, *Language);
        // The note windows leave the topmost band so the file dialog is not covered;
        // restoreTopmost below runs even when no window was found.
        dropTopmost();
        const QString path = askExportPath(proposal);
        // Writes only when a path was chosen; a failed write shows a message with that path.
        if (!path.isEmpty() && !writeNoteExport(path, noteExportLines(content, *Language)))
            MessageBox::show(nullptr, QStringLiteral("Unable to write to ") + path, MessageBox::Icon::Error,
                             MessageBox::Buttons::Ok);
    }
    restoreTopmost();
}
