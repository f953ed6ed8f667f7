/*
 * One menu serves every note window and is aimed at a window each time it opens. openFor sets the
 * target, prepareForTarget fits the texts, enabled states, bold default and colour marks to that
 * note, and exec blocks until the menu closes. Each command goes through the guarded target, so a
 * window destroyed in the meantime makes the command do nothing. The commands that open a dialog
 * first drop all notes out of the topmost band and restore it afterwards.
 */
#include "app/NoteContextMenu.h"

#include "windows/NoteDesk.h"
#include "app/PanelGlyphs.h"
#include "notes/NoteStore.h"
#include "dialogs/RemindAtDialog.h"
#include "platform/MessageBox.h"
#include "rules/AlarmRules.h"
#include "rules/NewNotePlacement.h"
#include "rules/NoteExport.h"
#include "rules/SchemeMatch.h"
#include "settings/Settings.h"
#include "texts/UiTexts.h"
#include "windows/NoteWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <algorithm>

namespace {

// Pictures of the note buttons the menu shows.
enum : int { imClose = 0, imHide = 1, imRemind = 2, imEdit = 3, imDelete = 7, imExport = 8 };

// One colour item per entry of ColorSchemeNames; an item's index is also the scheme index given to
// schemeOf.
constexpr int ColorItemCount = int(ColorSchemeNames.size());

const char *const ExportTitle = "Save note as text document";
const char *const ExportFilter = "Text Documents (TXT) (*.txt)";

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
    // Falls back to the home folder when the documents folder does not exist.
    dialog.setDirectory(QDir(documents).exists() ? documents : QDir::homePath());
    dialog.selectFile(proposal);
    // Cancelled, or nothing chosen: the empty result tells exportAsText there is nothing to write.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

NoteContextMenu::NoteContextMenu(const ProgramContext &program, NoteDesk &desk, QWidget *parent)
    : QMenu(parent), m_program(program), m_desk(desk)
{
    setObjectName(QStringLiteral("noteMenu"));
    const ImageList &buttons = m_desk.buttonImages();
    // The export item takes a 14-pixel panel glyph; every other item takes the note buttons' glyph
    // at its index, with 0 as the second argument.
    const auto image = [&buttons](int index) {
        return QIcon(index == imExport ? PanelGlyphs::picture(ppExport, 14) : buttons.glyph(index, 0));
    };
    // Each action starts without text, because retranslateUi sets all texts at the end. The menu
    // is the slot's context object, so the slot cannot run after the menu is gone.
    const auto add = [](QMenu *menu, const QIcon &icon, const char *name, auto slot, NoteContextMenu *self) {
        QAction *action = menu->addAction(icon, QString(), self, slot);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };

    m_remindMenu = addMenu(image(imRemind), QString());
    m_remindMenu->setObjectName(QStringLiteral("remindLaterMenu"));
    // remindInterval is in milliseconds and is read at each click, so a changed setting applies
    // without rebuilding the menu; e.g. 900000 / 60000 = 15 minutes.
    m_remindDefaultAction = add(m_remindMenu, QIcon(), "remindDefaultAction",
                                [this] { remindLater(m_program.settings.remindInterval / 60000); }, this);
    m_remind5Action = add(m_remindMenu, QIcon(), "remind5Action", [this] { remindLater(5); }, this);
    m_remind15Action = add(m_remindMenu, QIcon(), "remind15Action", [this] { remindLater(15); }, this);
    m_remind30Action = add(m_remindMenu, QIcon(), "remind30Action", [this] { remindLater(30); }, this);
    m_remindHourAction =
        add(m_remindMenu, QIcon(), "remindHourAction", [this] { remindAt(AlarmRules::oneHourFrom(now())); }, this);
    m_remindTomorrowAction = add(m_remindMenu, QIcon(), "remindTomorrowAction", [this] {
        remindAt(AlarmRules::tomorrowAt(now(), m_program.settings.remindTomorrowHour));
    }, this);
    m_remindAtAction = add(m_remindMenu, QIcon(), "remindAtAction", [this] { pickRemindMoment(); }, this);
    m_putAwayAction = add(this, image(imRemind), "putAwayUntilDueAction", [this] { putAwayUntilDue(); }, this);
    m_editAction = add(this, image(imEdit), "editNoteAction", [this] { editNote(); }, this);
    addSeparator();
    m_exportAction = add(this, image(imExport), "exportAction", [this] { exportAsText(); }, this);
    addSeparator();

    m_colorMenu = addMenu(QString());
    m_colorMenu->setObjectName(QStringLiteral("colorMenu"));
    // A new action group is exclusive, so checking one scheme item unchecks the others.
    auto *schemes = new QActionGroup(m_colorMenu);
    for (int i = 0; i < ColorItemCount; ++i) {
        QAction *item = m_colorMenu->addAction(QString());
        item->setObjectName(QStringLiteral("schemeAction%1").arg(i));
        item->setCheckable(true);
        item->setData(i);
        schemes->addAction(item);
        connect(item, &QAction::triggered, this, [this, i] { chooseScheme(i); });
        m_schemeActions.append(item);
    }
    addSeparator();

    m_rollUpAction = add(this, image(imHide), "rollUpAction", [this] { rollUp(); }, this);
    m_deleteAction = add(this, image(imDelete), "deleteAction", [this] { deleteNote(); }, this);
    m_closeAction = add(this, image(imClose), "closeAction", [this] { closeNote(); }, this);
    // The texts are set in one place, so a change of language only needs this call again.
    retranslateUi();
}

void NoteContextMenu::retranslateUi()
{
    const UiTexts *texts = &m_program.texts;
    m_remindMenu->setTitle(texts->text(CaptionText::MenuRemindLater));
    m_remindDefaultAction->setText(texts->text(CaptionText::MenuRemind5));
    m_remind5Action->setText(texts->text(CaptionText::MenuRemind5));
    m_remind15Action->setText(texts->text(CaptionText::MenuRemind15));
    m_remind30Action->setText(texts->text(CaptionText::MenuRemind30));
    m_remindHourAction->setText(texts->text(CaptionText::MenuRemindOneHour));
    m_remindAtAction->setText(texts->text(CaptionText::MenuRemindAt));
    m_putAwayAction->setText(texts->text(CaptionText::MenuPutAwayUntilDue));
    showTomorrowHour();
    m_editAction->setText(texts->text(CaptionText::MenuEditNote));
    m_exportAction->setText(texts->text(CaptionText::MenuExport));
    m_colorMenu->setTitle(texts->text(CaptionText::MenuColor));
    for (int i = 0; i < m_schemeActions.size(); ++i)
        m_schemeActions[i]->setText(texts->text(ColorSchemeNames[static_cast<size_t>(i)]));
    m_rollUpAction->setText(texts->text(CaptionText::MenuHide));
    m_deleteAction->setText(texts->text(CaptionText::MenuDelete));
    m_closeAction->setText(texts->text(CaptionText::MenuClose));
}

void NoteContextMenu::openFor(NoteWindow *window, QPoint globalPos)
{
    setTarget(window);
    prepareForTarget();
    exec(globalPos);
}

void NoteContextMenu::setTarget(NoteWindow *window)
{
    m_target = window;
}

NoteWindow *NoteContextMenu::target() const
{
    return m_target;
}

void NoteContextMenu::prepareForTarget()
{
    const UiTexts &texts = m_program.texts;
    // Rebuilt at each opening from the current interval; e.g. 600000 ms gives "…10…" between the
    // two texts.
    m_remindDefaultAction->setText(texts.text(CaptionText::MenuRemindDefaultBefore)
                                   + QString::number(m_program.settings.remindInterval / 60000) + QLatin1Char(' ')
                                   + texts.text(CaptionText::MenuRemindDefaultAfter));
    showTomorrowHour();
    const bool known = m_target && m_program.notes.contains(m_target->noteId());
    // The && stops the call when there is no target or its note is gone. The item is enabled only
    // when AlarmRules::isAheadOfDue holds for the note at now() with the settings' tolerance.
    m_putAwayAction->setEnabled(known
                                && AlarmRules::isAheadOfDue(m_target->storedNote(), now(),
                                                            m_program.settings.dueTolerance));
    // For an unknown note, the bold default, the title and the colour marks keep whatever the last
    // opening left.
    if (!known)
        return;
    const StoredNote &note = m_target->storedNote();
    const NoteFace &face = m_target->face();
    // A note with an active reminder gets the remind submenu as the menu's default action, and the
    // submenu title says it is on.
    if (note.reminderActive() == 1) {
        setDefaultAction(m_remindMenu->menuAction()); // shown bold
        m_remindMenu->setTitle(texts.text(CaptionText::MenuRemindLater) + QLatin1Char(' ')
                               + texts.text(CaptionText::MenuRemindEnabled));
    } else {
        setDefaultAction(nullptr);
        m_remindMenu->setTitle(texts.text(CaptionText::MenuRemindLater));
    }
    // The note's own colours as the item's picture: a tick there would read
    // as an option that is switched on.
    m_colorMenu->menuAction()->setIcon(QIcon(PanelGlyphs::schemeSwatch(
        16, toQColor(face.backgrColor), toQColor(face.headColor), toQColor(face.textColor))));
    if (note.useSkin())
        return; // a skin is no scheme: the marks stay as they were
    showSchemeSwatches();
    // markScheme unchecks every item when the index it is given matches none of them.
    markScheme(SchemeMatch::find(m_program.settings.colorSchemes, {face.backgrColor, face.headColor, face.textColor}));
}

// The custom colours may have changed since the last time.
void NoteContextMenu::showSchemeSwatches()
{
    for (int i = 0; i < m_schemeActions.size(); ++i) {
        const ColorScheme scheme = schemeOf(m_program.settings, i);
        m_schemeActions[i]->setIcon(QIcon(PanelGlyphs::schemeSwatch(
            16, toQColor(scheme.backgrColor), toQColor(scheme.headColor), toQColor(scheme.textColor))));
    }
}

// Checked, and in bold: beside a swatch the check alone is easy to miss.
void NoteContextMenu::markScheme(int item)
{
    // Every item is visited, so the item marked before loses both its check and its bold.
    for (int i = 0; i < m_schemeActions.size(); ++i) {
        m_schemeActions[i]->setChecked(i == item);
        QFont font = m_schemeActions[i]->font();
        font.setBold(i == item);
        m_schemeActions[i]->setFont(font);
    }
}

void NoteContextMenu::remindLater(int minutes)
{
    if (m_target)
        m_target->remindLater(minutes);
}

void NoteContextMenu::showTomorrowHour()
{
    // Out-of-range settings are held to a real hour; e.g. 25 gives "23:00" and -3 gives "0:00".
    const int hour = std::clamp(m_program.settings.remindTomorrowHour, 0, 23);
    m_remindTomorrowAction->setText(m_program.texts.text(CaptionText::MenuRemindTomorrowAt)
                                        .arg(QStringLiteral("%1:00").arg(hour)));
}

void NoteContextMenu::remindAt(DateTime moment)
{
    if (m_target)
        m_target->remindAt(moment);
}

// The picker starts an hour ahead; topmost notes must not cover it.
void NoteContextMenu::pickRemindMoment()
{
    if (!m_target)
        return;
    m_desk.dropTopmost();
    const std::optional<DateTime> moment = RemindAtDialog::ask(m_program.texts, AlarmRules::oneHourFrom(now()));
    // Restored whether the dialog was cancelled or not.
    m_desk.restoreTopmost();
    if (moment)
        remindAt(*moment);
}

void NoteContextMenu::putAwayUntilDue()
{
    if (m_target)
        m_target->putAwayUntilDue();
}

void NoteContextMenu::editNote()
{
    if (m_target)
        m_target->editNote();
}

void NoteContextMenu::chooseScheme(int item)
{
    // A note deleted while the menu was open changes neither the marks nor the window.
    if (!m_target || !m_program.notes.contains(m_target->noteId()))
        return;
    // The marks follow the choice at once; takeScheme then recolours the window with that scheme's
    // colours.
    markScheme(item);
    m_target->takeScheme(schemeOf(m_program.settings, item));
}

void NoteContextMenu::rollUp()
{
    if (m_target)
        m_target->toggleCollapsed();
}

void NoteContextMenu::deleteNote()
{
    if (m_target)
        m_target->deletePermanently();
}

void NoteContextMenu::closeNote()
{
    if (m_target)
        m_target->closeNote();
}

void NoteContextMenu::exportAsText()
{
    if (m_target && m_program.notes.contains(m_target->noteId())) {
        // Taken before the dialog: the window may be gone when it returns.
        const StoredNote &stored = m_program.notes.find(m_target->noteId())->record;
        // The values go into the content here, so the dialog below cannot change what is exported.
        // An addModDate value of 1 adds the change date.
        const NoteExportContent content{stored.header, stored.text, stored.addModDate() == 1, stored.modDate()};
        const QString proposal = noteExportFileName(stored.header, m_program.texts);
        m_desk.dropTopmost();
        const QString path = askExportPath(proposal);
        // Writes only when a path was chosen; a failed write shows the path in an error box.
        if (!path.isEmpty() && !writeNoteExport(path, noteExportLines(content, m_program.texts)))
            MessageBox::show(nullptr, QStringLiteral("Unable to write to ") + path, MessageBox::Icon::Error,
                             MessageBox::Buttons::Ok);
    }
    // Runs even when there was no target and no dialog.
    m_desk.restoreTopmost();
}
