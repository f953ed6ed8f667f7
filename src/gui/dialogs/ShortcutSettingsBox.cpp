#include "dialogs/ShortcutSettingsBox.h"

#include "settings/Settings.h"
#include "settings/UiTexts.h"
#include "shortcuts/HotKey.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QSignalBlocker>

namespace {

// Captions rows of the key labels, in the order of Settings::hotKeys.
constexpr std::array<int, ShortcutSettingsBox::Count> KeyCaptions = {116, 117, 118, 151, 162};
constexpr int TitleCaption = 115;          // "Shortcuts:"
constexpr int EditableClipboardCaption = 161;
constexpr std::array<const char *, ShortcutSettingsBox::Count> KeyNames = {"newNote", "editor", "options",
                                                                          "quickNote", "clipboardNote"};

QString resultText(KeyGrab result)
{
    switch (result) {
    case KeyGrab::Off:
        return QString();
    case KeyGrab::Grabbed:
        return QStringLiteral("Works");
    case KeyGrab::Taken:
        return QStringLiteral("Another program holds this key");
    case KeyGrab::UsedTwice:
        return QStringLiteral("Another shortcut has this key");
    case KeyGrab::NoSuchKey:
        return QStringLiteral("This keyboard has no such key");
    case KeyGrab::Impossible:
        return QStringLiteral("Not possible here");
    }
    return QString();
}

QString supportText(GlobalKeyGrabber::Support support)
{
    switch (support) {
    case GlobalKeyGrabber::Support::Full:
        break;
    case GlobalKeyGrabber::Support::XWaylandOnly:
        return QStringLiteral("On this Wayland desktop the shortcuts work only while a window of an X11 "
                              "program has the focus.");
    case GlobalKeyGrabber::Support::None:
        return QStringLiteral("Global shortcuts are not possible here: keys can only be grabbed on an X11 display.");
    }
    return QString();
}

} // namespace

ShortcutSettingsBox::ShortcutSettingsBox(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("shortcutSettingsBox"));
    auto *grid = new QGridLayout(this);
    m_useCheck = new QCheckBox(QStringLiteral("Use global shortcuts"), this);
    m_useCheck->setObjectName(QStringLiteral("useShortcutsCheck"));
    grid->addWidget(m_useCheck, 0, 0, 1, 3);
    m_supportLabel = new QLabel(this);
    m_supportLabel->setObjectName(QStringLiteral("shortcutSupportLabel"));
    m_supportLabel->setWordWrap(true);
    m_supportLabel->setAccessibleName(QStringLiteral("Global shortcuts"));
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
    setTitle(texts.caption(TitleCaption) + QLatin1Char(' '));
    setAccessibleName(texts.caption(TitleCaption));
    m_useCheck->setAccessibleName(m_useCheck->text());
    for (int i = 0; i < Count; ++i) {
        m_keyLabels[i]->setText(texts.caption(KeyCaptions[i]));
        m_keyLabels[i]->setAccessibleName(m_keyLabels[i]->text());
        m_keyEdits[i]->setAccessibleName(m_keyLabels[i]->text());
        setStatus(i, m_statusLabels[i]->text());
    }
    m_editableClipboardCheck->setText(texts.caption(EditableClipboardCaption));
    m_editableClipboardCheck->setAccessibleName(m_editableClipboardCheck->text());
}

void ShortcutSettingsBox::load(const Settings &vars)
{
    const QSignalBlocker block(this);
    m_useCheck->setChecked(vars.useGlobalShortcuts);
    for (int i = 0; i < Count; ++i) {
        m_keys[i] = HotKey::toKeyCombination(vars.hotKeys[i].key).key() == Qt::Key_unknown ? 0 : vars.hotKeys[i].key;
        const QSignalBlocker blockEdit(m_keyEdits[i]);
        m_keyEdits[i]->setKeySequence(m_keys[i] ? QKeySequence(HotKey::toKeyCombination(m_keys[i])) : QKeySequence());
    }
    m_editableClipboardCheck->setChecked(vars.editableClipboard);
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
    m_supportLabel->setText(supportText(support));
    m_supportLabel->setAccessibleName(m_supportLabel->text().isEmpty() ? QStringLiteral("Global shortcuts")
                                                                      : m_supportLabel->text());
    m_supportLabel->setVisible(!m_supportLabel->text().isEmpty());
    for (int i = 0; i < Count; ++i) {
        const KeyGrab result = i < results.size() ? results[i] : KeyGrab::Off;
        setStatus(i, support == GlobalKeyGrabber::Support::None && m_keys[i] ? resultText(KeyGrab::Impossible)
                                                                             : resultText(result));
    }
}

// A field keeps one key combination; a key that cannot be stored is refused
// at once, with the reason on the status line.
void ShortcutSettingsBox::keyEdited(int index)
{
    QKeySequenceEdit *edit = m_keyEdits[index];
    const QKeySequence sequence = edit->keySequence();
    if (sequence.isEmpty()) {
        m_keys[index] = 0;
        setStatus(index, QString());
        emit changed();
        return;
    }
    const int packed = HotKey::fromKeyCombination(sequence[0]);
    if (packed == 0) {
        const QString refused = sequence.toString(QKeySequence::NativeText);
        const QSignalBlocker block(edit);
        edit->setKeySequence(m_keys[index] ? QKeySequence(HotKey::toKeyCombination(m_keys[index])) : QKeySequence());
        setStatus(index, QStringLiteral("%1 cannot be used as a shortcut").arg(refused));
        return;
    }
    if (sequence.count() > 1) {
        const QSignalBlocker block(edit);
        edit->setKeySequence(QKeySequence(sequence[0]));
    }
    m_keys[index] = packed;
    setStatus(index, QString());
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

void ShortcutSettingsBox::setStatus(int index, const QString &text)
{
    m_statusLabels[index]->setText(text);
    m_statusLabels[index]->setAccessibleName(text.isEmpty() ? m_keyLabels[index]->text() : text);
}
