/*
 * Builds a group box with a use-shortcuts check, a support notice, one row per hot key (label, key
 * field, status line) and an editable-clipboard check. load() copies the settings into the fields
 * with signals blocked. Edits update m_keys and emit changed(), and store() writes m_keys and the
 * checks back. showResults() records the grab outcomes and the platform support. Status and
 * support texts appear only after applyLanguage() has given a UiTexts, and they are redrawn in the
 * new language each time it is called.
 */
#include "dialogs/ShortcutSettingsBox.h"

#include "settings/Settings.h"
#include "shortcuts/HotKey.h"
#include "texts/UiTexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QSignalBlocker>
#include <optional>

namespace {

// The key labels, in the order of Settings::hotKeys.
constexpr std::array<CaptionText, ShortcutSettingsBox::Count> KeyCaptions = {
    CaptionText::ShortcutNewNote, CaptionText::ShortcutEditor, CaptionText::ShortcutOptions,
    CaptionText::ShortcutQuickNote, CaptionText::ShortcutClipboardNote};
// Object-name stems, index for index with KeyCaptions; for example, index 3 gives
// quickNoteKeyLabel, quickNoteKeyEdit and quickNoteKeyStatus.
constexpr std::array<const char *, ShortcutSettingsBox::Count> KeyNames = {"newNote", "editor", "options",
                                                                          "quickNote", "clipboardNote"};

// Maps a grab outcome to its status caption; Off, and any value the switch does not name, give no
// caption, so the status line stays empty.
std::optional<CaptionText> resultCaption(KeyGrab result)
{
    switch (result) {
    case KeyGrab::Off:
        break;
    case KeyGrab::Grabbed:
        return CaptionText::ShortcutWorks;
    case KeyGrab::Taken:
        return CaptionText::ShortcutTaken;
    case KeyGrab::UsedTwice:
        return CaptionText::ShortcutUsedTwice;
    case KeyGrab::NoSuchKey:
        return CaptionText::ShortcutNoSuchKey;
    case KeyGrab::Impossible:
        return CaptionText::ShortcutImpossible;
    }
    return std::nullopt;
}

// Full support needs no notice, so only the two weaker levels give a caption.
std::optional<CaptionText> supportCaption(GlobalKeyGrabber::Support support)
{
    switch (support) {
    case GlobalKeyGrabber::Support::Full:
        break;
    case GlobalKeyGrabber::Support::XWaylandOnly:
        return CaptionText::ShortcutsWaylandOnly;
    case GlobalKeyGrabber::Support::None:
        return CaptionText::ShortcutsNoX11;
    }
    return std::nullopt;
}

} // namespace

ShortcutSettingsBox::ShortcutSettingsBox(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("shortcutSettingsBox"));
    auto *grid = new QGridLayout(this);
    m_useCheck = new QCheckBox(this);
    m_useCheck->setObjectName(QStringLiteral("useShortcutsCheck"));
    // Rows 0 and 1 span all three columns; key rows start at row 2, so key i sits on row i + 2.
    grid->addWidget(m_useCheck, 0, 0, 1, 3);
    m_supportLabel = new QLabel(this);
    m_supportLabel->setObjectName(QStringLiteral("shortcutSupportLabel"));
    m_supportLabel->setWordWrap(true);
    m_supportLabel->hide();
    grid->addWidget(m_supportLabel, 1, 0, 1, 3);
    for (int i = 0; i < Count; ++i) {
        const QString name = QLatin1String(KeyNames[i]);
        m_keyLabels[i] = new QLabel(this);
        m_keyLabels[i]->setObjectName(name + QStringLiteral("KeyLabel"));
        m_keyEdits[i] = new QKeySequenceEdit(this);
        m_keyEdits[i]->setObjectName(name + QStringLiteral("KeyEdit"));
        m_keyEdits[i]->setClearButtonEnabled(true);
        m_keyLabels[i]->setBuddy(m_keyEdits[i]);
        m_statusLabels[i] = new QLabel(this);
        m_statusLabels[i]->setObjectName(name + QStringLiteral("KeyStatus"));
        grid->addWidget(m_keyLabels[i], i + 2, 0);
        grid->addWidget(m_keyEdits[i], i + 2, 1);
        grid->addWidget(m_statusLabels[i], i + 2, 2);
        // i is captured by value, so each field reports its own index.
        connect(m_keyEdits[i], &QKeySequenceEdit::keySequenceChanged, this, [this, i] { keyEdited(i); });
    }
    m_editableClipboardCheck = new QCheckBox(this);
    m_editableClipboardCheck->setObjectName(QStringLiteral("editableClipboardCheck"));
    grid->addWidget(m_editableClipboardCheck, Count + 2, 0, 1, 3);
    grid->setColumnStretch(2, 1);

    connect(m_useCheck, &QCheckBox::toggled, this, [this] {
        updateEnabled();
        emit changed();
    });
    connect(m_editableClipboardCheck, &QCheckBox::toggled, this, &ShortcutSettingsBox::changed);
    updateEnabled();
}

void ShortcutSettingsBox::applyLanguage(const UiTexts &texts)
{
    m_texts = &texts;
    setTitle(texts.text(CaptionText::ShortcutsGroup) + QLatin1Char(' '));
    setAccessibleName(texts.text(CaptionText::ShortcutsGroup));
    m_useCheck->setText(texts.text(CaptionText::ShortcutsUse));
    m_useCheck->setAccessibleName(m_useCheck->text());
    for (int i = 0; i < Count; ++i) {
        m_keyLabels[i]->setText(texts.text(KeyCaptions[i]));
        m_keyLabels[i]->setAccessibleName(m_keyLabels[i]->text());
        m_keyEdits[i]->setAccessibleName(m_keyLabels[i]->text());
        // The status and support lines are redone here because their captions come from the texts
        // just given.
        showStatus(i);
    }
    showSupport();
    m_editableClipboardCheck->setText(texts.text(CaptionText::ShortcutEditableClipboard));
    m_editableClipboardCheck->setAccessibleName(m_editableClipboardCheck->text());
}

void ShortcutSettingsBox::load(const Settings &vars)
{
    // Blocking this box's own signals keeps changed() from firing during a load; the check's
    // toggled handler still runs, because only the box is blocked and not the check.
    const QSignalBlocker block(this);
    m_useCheck->setChecked(vars.useGlobalShortcuts);
    for (int i = 0; i < Count; ++i) {
        // A stored key that HotKey cannot turn back into a known key is loaded as 0, which means
        // no key.
        m_keys[i] = HotKey::toKeyCombination(vars.hotKeys[i].key).key() == Qt::Key_unknown ? 0 : vars.hotKeys[i].key;
        // Blocking the field keeps keyEdited from running on the loaded sequence.
        const QSignalBlocker blockEdit(m_keyEdits[i]);
        m_keyEdits[i]->setKeySequence(m_keys[i] ? QKeySequence(HotKey::toKeyCombination(m_keys[i])) : QKeySequence());
    }
    m_editableClipboardCheck->setChecked(vars.editableClipboard);
    // Called again because setChecked with an unchanged value sends no toggled signal.
    updateEnabled();
}

void ShortcutSettingsBox::store(Settings &vars) const
{
    vars.useGlobalShortcuts = m_useCheck->isChecked();
    for (int i = 0; i < Count; ++i)
        vars.hotKeys[i].key = m_keys[i];
    vars.editableClipboard = m_editableClipboardCheck->isChecked();
}

void ShortcutSettingsBox::showResults(const QList<KeyGrab> &results, GlobalKeyGrabber::Support support)
{
    m_support = support;
    showSupport();
    for (int i = 0; i < Count; ++i) {
        // A shorter result list leaves the later keys at Off.
        const KeyGrab result = i < results.size() ? results[i] : KeyGrab::Off;
        // Without any grab support, every field holding a key shows Impossible whatever its
        // result, and any refused-key text is cleared.
        setStatus(i, {support == GlobalKeyGrabber::Support::None && m_keys[i] ? KeyGrab::Impossible : result, {}});
    }
}

void ShortcutSettingsBox::showSupport()
{
    const std::optional<CaptionText> row = supportCaption(m_support);
    // Empty before applyLanguage has run, or when support is Full.
    m_supportLabel->setText(!row || !m_texts ? QString() : m_texts->text(*row));
    // An empty label is named after the use check rather than left without a name.
    m_supportLabel->setAccessibleName(m_supportLabel->text().isEmpty() ? m_useCheck->text() : m_supportLabel->text());
    m_supportLabel->setVisible(!m_supportLabel->text().isEmpty());
}

// A field keeps one key combination; a key that cannot be stored is refused
// at once, with the reason on the status line.
void ShortcutSettingsBox::keyEdited(int index)
{
    QKeySequenceEdit *edit = m_keyEdits[index];
    const QKeySequence sequence = edit->keySequence();
    // A cleared field sets the key to 0 and blanks the status.
    if (sequence.isEmpty()) {
        m_keys[index] = 0;
        setStatus(index, {});
        emit changed();
        return;
    }
    // Only the first chord counts; a 0 from HotKey means it cannot be stored.
    const int packed = HotKey::fromKeyCombination(sequence[0]);
    if (packed == 0) {
        const QString refused = sequence.toString(QKeySequence::NativeText);
        const QSignalBlocker block(edit);
        // Puts the field back to the previous key, or to empty, with signals blocked so this
        // method does not run again; m_keys is left as it was and changed() is not emitted.
        edit->setKeySequence(m_keys[index] ? QKeySequence(HotKey::toKeyCombination(m_keys[index])) : QKeySequence());
        setStatus(index, {KeyGrab::Off, refused});
        return;
    }
    // A sequence of several chords, such as Ctrl+A, Ctrl+B, is cut to its first chord, Ctrl+A.
    if (sequence.count() > 1) {
        const QSignalBlocker block(edit);
        edit->setKeySequence(QKeySequence(sequence[0]));
    }
    m_keys[index] = packed;
    setStatus(index, {});
    emit changed();
}

void ShortcutSettingsBox::updateEnabled()
{
    const bool on = m_useCheck->isChecked();
    for (int i = 0; i < Count; ++i) {
        m_keyLabels[i]->setEnabled(on);
        m_keyEdits[i]->setEnabled(on);
        m_statusLabels[i]->setEnabled(on);
    }
}

void ShortcutSettingsBox::setStatus(int index, const KeyStatus &status)
{
    m_statuses[index] = status;
    showStatus(index);
}

// The status line in the current language; a line without text reads as
// its field's name.
void ShortcutSettingsBox::showStatus(int index)
{
    const KeyStatus &status = m_statuses[index];
    // A refused key takes precedence over the grab result.
    const std::optional<CaptionText> row =
        status.refusedKey.isEmpty() ? resultCaption(status.result) : CaptionText::ShortcutRefused;
    QString text = !row || !m_texts ? QString() : m_texts->text(*row);
    if (!status.refusedKey.isEmpty())
        text = text.arg(status.refusedKey);
    m_statusLabels[index]->setText(text);
    m_statusLabels[index]->setAccessibleName(text.isEmpty() ? m_keyLabels[index]->text() : text);
}
