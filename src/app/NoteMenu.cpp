// The menu shared by all note windows: remind later, edit, export as text,
// colour scheme, roll up, delete, close. A window tags the menu with its
// note's Number before it opens; every command finds the window again by it.

#include "app/Globals.h"
#include "app/NewNotePlacement.h"
#include "app/NoteExport.h"
#include "app/PanelGlyphs.h"
#include "app/TForm1.h"
#include "dialogs/SchemeMatch.h"
#include "notes/TNote.h"
#include "platform/MessageBox.h"
#include "platform/WindowHelper.h"
#include "settings/MLanguage.h"
#include "windows/AList.h"
#include "windows/NoteWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QStandardPaths>
#include <algorithm>

namespace {

// Pictures of ImageList4.
enum : int { imClose = 0, imHide = 1, imRemind = 2, imEdit = 3, imDelete = 7, imExport = 8 };

// Captions rows.
enum : int {
    capDefaultOpen = 44, capMinClose = 45, capEditNote = 47, capRemindLater = 48, capFiveMin = 49,
    capFifteenMin = 50, capThirtyMin = 51, capExport = 52, capHide = 53, capDelete = 54, capClose = 55,
    capColor = 69, capEnabled = 157, capFirstScheme = 332, capOther = 339, capViolet = 349,
};

// These are items 0 to 8 of the colour submenu. Item 8 is the custom scheme, which SchemeOf reads
// from the custom colours of the settings.
constexpr int ColorItemCount = 9;
constexpr int VioletItem = 7;
constexpr int OtherItem = 8;

const char *const ExportTitle = "Save note as text document";
const char *const ExportFilter = "Text Documents (TXT) (*.txt)";

// Items 0 to 6 take caption rows 332 to 338 in order; the violet and other items have rows of
// their own.
int ColorCaption(int item)
{
    if (item == VioletItem)
        return capViolet;
    if (item == OtherItem)
        return capOther;
    return capFirstScheme + item;
}

// Where the user wants the note's text; empty when cancelled.
QString AskExportPath(const QString &proposal)
{
    QFileDialog dialog(nullptr, QString::fromLatin1(ExportTitle));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QString::fromLatin1(ExportFilter));
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // The user's documents rather than wherever the program was started.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    dialog.setDirectory(QDir(documents).exists() ? documents : QDir::homePath());
    dialog.selectFile(proposal);
    // A cancelled dialog and an accepted one with no file both give an empty path, which the
    // caller treats as nothing to write.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

void TForm1::BuildNoteMenu()
{
    ImageList4.Width = 14;
    ImageList4.Height = 14;
    for (int i = 0; i < ImageList2.Images.size(); ++i)
        ImageList4.Images.append(ImageList2.glyph(i, 0));
    // Empty pictures fill the slots up to imExport, so the export picture appended next lands at
    // index 8. With five glyphs from ImageList2, three empty ones take indexes 5 to 7.
    while (ImageList4.Images.size() < imExport)
        ImageList4.Images.append(QPixmap());
    ImageList4.Images.append(PanelGlyphs::Picture(ppExport, 14));
    const auto image = [this](int index) { return QIcon(ImageList4.image(index)); };

    // The menu is built once with empty texts. ApplyNoteMenuLanguage at the end fills them, and
    // PopupMenu2Popup rewrites the first remind item and the remind title each time the menu
    // opens.
    PopupMenu2 = new QMenu(this);
    Remindlater1 = PopupMenu2->addMenu(image(imRemind), QString());
    N5min1 = Remindlater1->addAction(QString(), this, &TForm1::N5min1Click);
    N10min1 = Remindlater1->addAction(QString(), this, &TForm1::N10min1Click);
    N151 = Remindlater1->addAction(QString(), this, &TForm1::N151Click);
    N30min1 = Remindlater1->addAction(QString(), this, &TForm1::N30min1Click);
    Ontop1 = PopupMenu2->addAction(image(imEdit), QString(), this, &TForm1::Ontop1Click);
    PopupMenu2->addSeparator();
    Exporttotext1 = PopupMenu2->addAction(image(imExport), QString(), this, &TForm1::Exporttotext1Click);
    PopupMenu2->addSeparator();

    Color1 = PopupMenu2->addMenu(QString());
    Color1->menuAction()->setCheckable(true);
    // The group makes the scheme items exclusive, so checking one unchecks the rest.
    auto *schemes = new QActionGroup(Color1);
    for (int i = 0; i < ColorItemCount; ++i) {
        QAction *item = Color1->addAction(Language->Caption(ColorCaption(i)));
        item->setCheckable(true);
        item->setData(i); // the item's Tag
        schemes->addAction(item);
        // Each item passes its own index as the tag, which ColorItemClick hands to SchemeOf.
        connect(item, &QAction::triggered, this, [this, i] { ColorItemClick(i); });
        ColorItems.append(item);
    }
    PopupMenu2->addSeparator();

    Hidenote1 = PopupMenu2->addAction(image(imHide), QString(), this, &TForm1::Hidenote1Click);
    Permanentlydelete1 = PopupMenu2->addAction(image(imDelete), QString(), this, &TForm1::Permanentlydelete1Click);
    Close2 = PopupMenu2->addAction(image(imClose), QString(), this, &TForm1::Close2Click);
    ApplyNoteMenuLanguage();
}

void TForm1::ApplyNoteMenuLanguage()
{
    // This can run before the menu is built, for instance from ApplyLanguage, and then does
    // nothing; BuildNoteMenu applies the texts itself.
    if (!PopupMenu2)
        return;
    Remindlater1->setTitle(Language->Caption(capRemindLater));
    N5min1->setText(Language->Caption(capFiveMin));
    // N10min1 gets the five-minute caption, matching its handler, which asks RemindLater for 5
    // minutes. N5min1's text set here is replaced on every opening.
    N10min1->setText(Language->Caption(capFiveMin));
    N151->setText(Language->Caption(capFifteenMin));
    N30min1->setText(Language->Caption(capThirtyMin));
    Ontop1->setText(Language->Caption(capEditNote));
    Exporttotext1->setText(Language->Caption(capExport));
    Color1->setTitle(Language->Caption(capColor));
    for (int i = 0; i < ColorItems.size(); ++i)
        ColorItems[i]->setText(Language->Caption(ColorCaption(i)));
    Hidenote1->setText(Language->Caption(capHide));
    Permanentlydelete1->setText(Language->Caption(capDelete));
    Close2->setText(Language->Caption(capClose));
}

AList *TForm1::FindNoteWindow(int number) const
{
    // This is a linear search by the Number the window tagged the menu with. A window with no list
    // node is skipped, and a null result makes every command do nothing.
    for (AList *entry : ShownWindows) {
        const Note_List *node = entry->Window->ListNode;
        if (node && node->Note.Number == number)
            return entry;
    }
    return nullptr;
}

void TForm1::PopupMenu2Popup()
{
    // With a RemindInterval of 600000 ms, the first item shows its two captions around 10. The
    // division truncates, so 90000 ms shows 1.
    N5min1->setText(Language->Caption(capDefaultOpen) + QString::number(Vars->RemindInterval / 60000)
                    + QLatin1Char(' ') + Language->Caption(capMinClose));
    const AList *entry = FindNoteWindow(PopupMenu2Tag);
    // The tagged window may have closed since; the remind title, default item and scheme marks
    // then keep their last state.
    if (!entry)
        return;
    const One_Note &settings = entry->Window->Settings;
    // An active one-off reminder makes the remind submenu the default item and adds the enabled
    // caption to its title.
    if (settings.ReminderActive() == 1) {
        PopupMenu2->setDefaultAction(Remindlater1->menuAction()); // shown bold
        Remindlater1->setTitle(Language->Caption(capRemindLater) + QLatin1Char(' ') + Language->Caption(capEnabled));
    } else {
        PopupMenu2->setDefaultAction(nullptr);
        Remindlater1->setTitle(Language->Caption(capRemindLater));
    }
    if (settings.UseSkin())
        return; // a skin is no scheme: the marks stay as they were
    Color1->menuAction()->setChecked(true);
    showSchemeSwatches();
    // SchemeMatch::Find compares the window's three colours with the stored schemes. markScheme
    // then checks the matching item, and a value outside 0 to 8 leaves every item unchecked.
    const int mark = SchemeMatch::Find(Vars->ColorSchemes, {settings.BackgrColor, settings.HeadColor, settings.TextColor});
    markScheme(mark);
}

// The custom colours may have changed since the last time.
void TForm1::showSchemeSwatches()
{
    for (int i = 0; i < ColorItems.size(); ++i) {
        const ColorScheme scheme = SchemeOf(*Vars, i);
        ColorItems[i]->setIcon(QIcon(PanelGlyphs::SchemeSwatch(16, ToQColor(scheme.BackgrColor),
                                                               ToQColor(scheme.HeadColor), ToQColor(scheme.TextColor))));
    }
}

// Checked, and in bold: beside a swatch the check alone is easy to miss.
void TForm1::markScheme(int tag)
{
    for (int i = 0; i < ColorItems.size(); ++i) {
        ColorItems[i]->setChecked(i == tag);
        QFont font = ColorItems[i]->font();
        font.setBold(i == tag);
        ColorItems[i]->setFont(font);
    }
}

// Hides the window, keeping its Settings geometry and dropping it from the topmost band, and marks
// the note fired. A missing entry or list node does nothing.
void TForm1::RemindLater(int minutes, AList *entry)
{
    if (!entry || !entry->Window->ListNode)
        return;
    NoteWindow *window = entry->Window;
    Note_List *node = window->ListNode;
    // A tick length of zero or less counts as 1000 ms; with that, 15 minutes gives a countdown of
    // 900 ticks.
    const int tickMs = Vars->TickMs > 0 ? Vars->TickMs : 1000;
    // A countdown of 0 would leave the window hidden for good, as the tick
    // only brings back notes whose window it has taken away first.
    node->Note.RemindCountdown = std::max(1, minutes * 60000 / tickMs);
    node->Fired = 1;
    const One_Note &s = window->Settings;
    WindowHelper::SetWindowPos(window, WindowHelper::Band::NotTopmost, QRect(s.Left, s.Top, s.Width, s.Height),
                               WindowHelper::HideWindow);
}

void TForm1::N5min1Click()
{
    // RemindInterval is in milliseconds, and integer division gives whole minutes, so 90000 ms
    // puts the note away for 1 minute.
    RemindLater(Vars->RemindInterval / 60000, FindNoteWindow(PopupMenu2Tag));
}

void TForm1::N10min1Click()
{
    RemindLater(5, FindNoteWindow(PopupMenu2Tag));
}

void TForm1::N151Click()
{
    RemindLater(15, FindNoteWindow(PopupMenu2Tag));
}

void TForm1::N30min1Click()
{
    RemindLater(30, FindNoteWindow(PopupMenu2Tag));
}

void TForm1::ColorItemClick(int tag)
{
    AList *entry = FindNoteWindow(PopupMenu2Tag);
    if (!entry)
        return;
    NoteWindow *window = entry->Window;
    Note_List *node = window->ListNode;
    Color1->menuAction()->setChecked(true);
    const ColorScheme scheme = SchemeOf(*Vars, tag);
    // Both the window's working settings and the stored note take the scheme, and the skin is
    // switched off in both, so the save below writes the new colours.
    window->Settings.BackgrColor = node->Note.BackgrColor = scheme.BackgrColor;
    window->Settings.HeadColor = node->Note.HeadColor = scheme.HeadColor;
    window->Settings.TextColor = node->Note.TextColor = scheme.TextColor;
    window->Settings.setUseSkin(0);
    node->Note.setUseSkin(0);
    // A flashing note swaps these colours; editing it puts back the ones kept
    // here, which must be the new ones.
    window->VipBackgr = scheme.BackgrColor;
    window->VipHead = scheme.HeadColor;
    markScheme(tag);
    // The list is saved at once, not left for a later save.
    Notes->Modified = 1;
    Notes->SaveNotes();
    window->ApplyColors();
}

void TForm1::Ontop1Click()
{
    if (AList *entry = FindNoteWindow(PopupMenu2Tag))
        entry->Window->EditNote();
}

void TForm1::Hidenote1Click()
{
    if (AList *entry = FindNoteWindow(PopupMenu2Tag))
        entry->Window->ToggleCollapsed();
}

void TForm1::Permanentlydelete1Click()
{
    if (AList *entry = FindNoteWindow(PopupMenu2Tag))
        entry->Window->DeletePermanently(Permanentlydelete1);
}

void TForm1::Close2Click()
{
    if (AList *entry = FindNoteWindow(PopupMenu2Tag))
        entry->Window->CloseNote(Close2);
}

void TForm1::Exporttotext1Click()
{
    if (const AList *entry = FindNoteWindow(PopupMenu2Tag)) {
        // Taken before the dialog: the window may be gone when it returns.
        const NoteWindow *window = entry->Window;
        const File_Note &stored = window->ListNode->Note;
        const NoteExportContent content{stored.Header, stored.Text, window->Settings.AddModDate() == 1,
                                        window->Settings.ModDate()};
        const QString proposal = NoteExportFileName(stored.Header, *Language);
        // Notes leave the topmost band so the save dialog is not covered by them; RestoreTopmost
        // puts them back.
        DropTopmost();
        const QString path = AskExportPath(proposal);
        // An empty path means a cancelled dialog and writes nothing; a failed write is reported
        // with the path.
        if (!path.isEmpty() && !WriteNoteExport(path, NoteExportLines(content, *Language)))
            MessageBox::Show(nullptr, QStringLiteral("Unable to write to ") + path, MessageBox::Icon::Error,
                             MessageBox::Buttons::Ok);
    }
    // This runs even when no window was found, putting every desktop note back in the band its
    // OnTop setting asks for.
    RestoreTopmost();
}
