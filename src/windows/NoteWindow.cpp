/*
 * Builds and runs one frameless tool window for a note: a panel with a background area, seven
 * glyph buttons, and header, text and optional date labels, all laid out from the note's Settings
 * record. BuildWindow creates the controls. After it, ApplyLayout, Relayout, ApplyColors and
 * ApplyLanguage recompute sizes, colours, visibility and hints from Settings. ApplyLayout also
 * rolls a collapsed note up to a screen edge and keeps the note on the work area. It then applies
 * translucency from the shared Vars record and saves the note list when Notes is marked modified.
 * Relayout, ApplyLayout and ApplyColors return early while Panel is null, that is, before the
 * window is built.
 */
#include "windows/NoteWindow.h"

#include "app/Globals.h"
#include "dialogs/TFormNew.h"
#include "notes/TNote.h"
#include "platform/Screen.h"
#include "platform/WindowHelper.h"
#include "settings/MLanguage.h"
#include "settings/MVARS.h"
#include "windows/Opacity.h"
#include "windows/NoteBackground.h"
#include "windows/NoteButton.h"
#include "windows/NoteLabel.h"

#include <QFontMetrics>
#include <cmath>

namespace {

// Rounds up, so an Alpha of 99.2 is applied as 100.
int ceilAlpha(float alpha)
{
    return static_cast<int>(std::ceil(alpha));
}

// Height of one line of text in a font; an empty text is measured as a
// single blank so an empty header still gets its line.
int lineHeight(const TFont &font, const QString &text)
{
    const QFontMetrics metrics(font.toQFont());
    return metrics.size(Qt::TextSingleLine, text.isEmpty() ? QStringLiteral(" ") : text).height();
}

} // namespace

NoteWindow::NoteWindow() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    // Showing a note does not take focus from the active window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::ClickFocus);
    // Vars may be absent. When it is present, a new window starts at the user's maximum opacity.
    if (Vars)
        Alpha = static_cast<float>(Vars->MaxAValue);
}

NoteWindow::~NoteWindow()
{
    if (EditDialog) {
        // The dialog must not store into a note whose window is gone.
        EditDialog->Mode = nmDetached;
        EditDialog->close();
    }
    // The controls are children of the panel, the panel a child of this
    // window: QWidget frees them.
}

// ---------------------------------------------------------------- building

void NoteWindow::BuildWindow(QObject *owner)
{
    // The owner of the controls is this window itself; whoever asked for the
    // window has no say in their lifetime here.
    Q_UNUSED(owner);
    setWindowTitle(QString());
    // The stacking band is chosen before the native window exists: changing
    // it on a window not yet shown makes Qt's X11 back end build the window
    // anew, without the skip-taskbar state.
    WindowHelper::SetStayOnTop(this, Settings.OnTop);
    WindowHelper::SkipTaskbar(this);
    buildContents();
    // Full opacity at build; the window itself is set only while transparency is on.
    Alpha = 255;
    if (Vars && Vars->UseAlpha)
        SetAlpha(this, 255);
    ApplyLayout();
    update();
}

void NoteWindow::buildContents()
{
    // The skin colours go into Settings before anything is coloured, so the panel, background and
    // labels all take them.
    if (Settings.UseSkin() == 1)
        takeSkinColors();

    Panel = new QWidget(this);
    Panel->setGeometry(0, 0, Settings.Width, Settings.Height);
    Panel->setAutoFillBackground(true);
    setPanelColor(Settings.BackgrColor);

    Background = new NoteBackground(Panel);
    // Inset 2 pixels at the top left and 8 at the bottom right, since both sides are 10 smaller
    // than the panel.
    Background->setGeometry(2, 2, Panel->width() - 10, Panel->height() - 10);
    Background->SetColor(Settings.BackgrColor);

    // The numbers are glyph indices into Images. Close and Delete get no member handler here; they
    // are connected below to lambdas that pass the button itself.
    CloseButton = makeButton(0, nullptr);
    HideButton = makeButton(1, &NoteWindow::ToggleCollapsed);
    RemindButton = makeButton(2, &NoteWindow::PutAway);
    DeleteButton = makeButton(7, nullptr);
    EditButton = makeButton(3, &NoteWindow::EditNote);
    PinButton = makeButton(4, &NoteWindow::ToggleOnTop);
    UnpinButton = makeButton(5, &NoteWindow::ToggleOnTop);
    connect(CloseButton, &NoteButton::clicked, this, [this] { CloseNote(CloseButton); });
    connect(DeleteButton, &NoteButton::clicked, this, [this] { DeletePermanently(DeleteButton); });
    placeRightButtons();
    // Pin and Unpin share one spot; ApplyLayout shows only the one matching OnTop.
    EditButton->move(22, 4);
    PinButton->move(4, 4);
    UnpinButton->move(4, 4);
    applyButtonHints();

    // Has to come before buildLabels, whose geometry uses HeaderHeight and DateHeight.
    measureLines();
    buildLabels();

    // A VIP note keeps its starting background and header colours in VipBackgr and VipHead.
    if (Settings.Vip) {
        VipBackgr = Settings.BackgrColor;
        VipHead = Settings.HeadColor;
    }
    // The panel and every control on it send their events through this window's event filter.
    // Mouse tracking lets moves be seen without a button held.
    for (QWidget *control : Panel->findChildren<QWidget *>()) {
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }
    Panel->setMouseTracking(true);
    Panel->installEventFilter(this);
}

// click may be null; the caller then connects the button itself.
NoteButton *NoteWindow::makeButton(int image, void (NoteWindow::*click)())
{
    auto *button = new NoteButton(Panel);
    button->SetGlyph(Images, image);
    if (click)
        connect(button, &NoteButton::clicked, this, click);
    return button;
}

void NoteWindow::measureLines()
{
    HeaderHeight = lineHeight(Settings.HeaderFont, Settings.Header);
    DateHeight = lineHeight(Settings.TextFont, Settings.Header);
}

void NoteWindow::buildLabels()
{
    const int left = BW + BV;
    const int backgroundWidth = Background->width();
    const int backgroundHeight = Background->height();

    HeaderLabel = new NoteLabel(Panel);
    HeaderLabel->SetTextFont(Settings.HeaderFont.toQFont());
    HeaderLabel->SetColor(Settings.HeadColor);
    HeaderLabel->setGeometry(left, HeaderTop, backgroundWidth + BV - BW, HeaderHeight);
    HeaderLabel->SetCaption(Settings.Header);
    HeaderLabel->SetWordWrap(false);

    TextLabel = new NoteLabel(Panel);
    TextLabel->SetTextFont(Settings.TextFont.toQFont());
    TextLabel->SetColor(Settings.TextColor);
    // The text area takes what the header leaves of the background height. A date line's height is
    // taken off for any nonzero AddModDate.
    int textHeight = backgroundHeight - HeaderLabel->height() - HeaderTop;
    if (dateLineSet())
        textHeight -= DateHeight;
    TextLabel->setGeometry(left, HeaderTop + HeaderHeight, HeaderLabel->width(), textHeight);
    TextLabel->SetCaption(Settings.Text);
    TextLabel->SetWordWrap(true);

    // The label exists only for the value 1. Other nonzero values still shrink the text area
    // above.
    if (Settings.AddModDate() == 1) {
        DateLabel = new NoteLabel(Panel);
        DateLabel->SetTextFont(Settings.TextFont.toQFont());
        DateLabel->SetColor(Settings.HeadColor);
        DateLabel->setGeometry(left, HeaderTop + HeaderHeight + TextLabel->height(), backgroundWidth - BW - BV,
                               DateHeight);
        DateLabel->SetCaption(DateTimeToStr(Settings.ModDate()));
        DateLabel->SetAlignment(Qt::AlignRight);
        DateLabel->SetWordWrap(true);
    }
    applyAlignment();
}

void NoteWindow::applyAlignment()
{
    // Without AlignSet 1 the header is centred and the text left-aligned. Otherwise a header value
    // of 1 means left and 3 right, and a text value of 2 means centre and 3 right. Every other
    // value keeps the default.
    Qt::Alignment head = Qt::AlignHCenter;
    Qt::Alignment text = Qt::AlignLeft;
    if (Settings.AlignSet() == 1) {
        const int headAlign = Settings.HeadAlign();
        head = headAlign == 1 ? Qt::AlignLeft : headAlign == 3 ? Qt::AlignRight : Qt::AlignHCenter;
        const int textAlign = Settings.TextAlign();
        text = textAlign == 2 ? Qt::AlignHCenter : textAlign == 3 ? Qt::AlignRight : Qt::AlignLeft;
    }
    HeaderLabel->SetAlignment(head);
    TextLabel->SetAlignment(text);
}

// A skin index outside the list falls back to the first skin, in the
// window's record too.
void NoteWindow::takeSkinColors()
{
    if (!Notes)
        return;
    const auto count = static_cast<int32_t>(Notes->Skins.size());
    // An index out of range is reset to 0 even when the list is empty. In that case the colours
    // are then left as they were.
    if (Settings.SkinIndex() < 0 || Settings.SkinIndex() >= count)
        Settings.setSkinIndex(0);
    if (count == 0)
        return;
    const TSkin &skin = Notes->Skins[static_cast<size_t>(Settings.SkinIndex())];
    Settings.BackgrColor = skin.Backgr;
    Settings.HeadColor = skin.Head;
    Settings.TextColor = skin.Text;
}

void NoteWindow::setPanelColor(TColor color)
{
    QPalette palette = Panel->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    Panel->setPalette(palette);
}

// The four right-hand buttons, two pixels apart from the right edge.
void NoteWindow::placeRightButtons()
{
    // With every button 20 wide and a panel 200 wide: Close at 174, Remind at 200 - 20 - 20 - 30 =
    // 130, Delete at 200 - 60 - 32 = 108. The Hide button is placed by the layout methods at 200 -
    // 20 - 28 = 152.
    const int pw = panelWidth();
    CloseButton->move(pw - 26, 4);
    RemindButton->move(pw - CloseButton->width() - HideButton->width() - 30, 4);
    DeleteButton->move(pw - CloseButton->width() - HideButton->width() - RemindButton->width() - 32, 4);
}

void NoteWindow::applyButtonHints()
{
    // Before BuildWindow there are no buttons to label. Pin and Unpin share hint 39.
    if (!Language || !CloseButton)
        return;
    CloseButton->setToolTip(Language->TextHint(34));
    HideButton->setToolTip(Language->TextHint(35));
    RemindButton->setToolTip(Language->TextHint(36));
    DeleteButton->setToolTip(Language->TextHint(37));
    EditButton->setToolTip(Language->TextHint(38));
    PinButton->setToolTip(Language->TextHint(39));
    UnpinButton->setToolTip(Language->TextHint(39));
}

int NoteWindow::panelWidth() const
{
    return Panel->width();
}

int NoteWindow::panelHeight() const
{
    return Panel->height();
}

bool NoteWindow::dateLineSet() const
{
    // Any nonzero AddModDate reserves the date line's height, even where no label was made.
    return Settings.AddModDate() != 0;
}

bool NoteWindow::dateLineShown() const
{
    // True only when the label exists and AddModDate is exactly 1.
    return DateLabel && Settings.AddModDate() == 1;
}

// ---------------------------------------------------------------- layout

void NoteWindow::Relayout()
{
    if (!Panel)
        return;
    const int pw = panelWidth();
    const int ph = panelHeight();
    // Kept 10 pixels smaller than the panel, as in buildContents, and recoloured in case the
    // colour changed.
    Background->resize(pw - 10, ph - 10);
    Background->SetColor(Settings.BackgrColor);

    TextLabel->show();
    HeaderLabel->show();
    // The date label stays hidden while the note is rolled up.
    if (dateLineShown() && !Settings.Collapsed)
        DateLabel->show();

    HeaderLabel->resize(Background->width() - 3, HeaderLabel->height());
    HeaderLabel->update();
    // Taken from the label, so the text area below starts right under it.
    HeaderHeight = HeaderLabel->height();

    // A panel 200 high, HeaderTop 4, a header of 18, BW 2, BV 1 and no date line give 200 - 18 - 4
    // - 2 - 1 - 4 = 171.
    int textHeight = ph - HeaderHeight - HeaderTop - BW - BV - 4;
    if (dateLineSet())
        textHeight -= DateHeight;
    TextLabel->setGeometry(TextLabel->x(), HeaderTop + HeaderHeight, Background->width() - BW + BV, textHeight);
    TextLabel->update();

    if (dateLineShown()) {
        DateLabel->setGeometry(DateLabel->x(), HeaderTop + HeaderHeight + TextLabel->height(),
                               Background->width() - BW - BV, DateLabel->height());
        DateLabel->update();
    }

    placeRightButtons();
    // Relayout always shows the Hide button at its place left of Close.
    HideButton->move(pw - CloseButton->width() - 28, 4);
    HideButton->show();
    Background->update();
}

void NoteWindow::ApplyLayout()
{
    if (!Panel)
        return;
    // SavedHeight and SavedLeft both at -1 mean the roll-up has not been applied yet. Once they
    // hold values, later calls skip this branch.
    if (Settings.Collapsed && SavedHeight == -1 && SavedLeft == -1) {
        // Just rolled up: park the note at the nearer screen edge with ten
        // pixels showing.
        int taken = TextLabel->height() + HeaderLabel->height() - 3;
        if (dateLineShown())
            taken += DateLabel->height();
        SavedHeight = std::max(0, taken);
        SavedLeft = Settings.Left;
        const int workWidth = Screen::WorkWidth();
        // Work width 1600, Left 100 and Width 200: 800 > 200, so Left becomes 10 - 200 = -190 and
        // 10 pixels show at the left edge. With Left 1300, 800 > 1400 fails and Left becomes 1590.
        if (workWidth / 2 > Settings.Left + Settings.Width / 2)
            Settings.Left = 10 - Settings.Width;
        else
            Settings.Left = workWidth - 10;
        // The note shrinks by the labels' height, which is kept in SavedHeight.
        Settings.Height -= SavedHeight;
        // A rolled-up note is shown fully opaque.
        Alpha = 255;
        TextLabel->hide();
        HeaderLabel->hide();
        if (DateLabel)
            DateLabel->hide();
    } else {
        TextLabel->show();
        HeaderLabel->show();
        if (dateLineShown())
            DateLabel->show();
    }

    Panel->resize(Settings.Width, Settings.Height);
    setPanelColor(Settings.BackgrColor);
    Background->resize(panelWidth() - 10, panelHeight() - 10);
    placeRightButtons();
    if (!Settings.Collapsed) {
        HideButton->move(panelWidth() - CloseButton->width() - 28, 4);
        HideButton->show();
    }
    PinButton->setVisible(Settings.OnTop);
    UnpinButton->setVisible(!Settings.OnTop);

    Relayout();
    keepOnWorkArea();
    RefreshEditorList();
    // A rolled-up note sets Dragging, which makes the translucency step below be skipped.
    if (Settings.Collapsed)
        Dragging = true;
    if (!Dragging)
        applyTranslucency();
    // keepOnWorkArea, just above, may have set Modified.
    if (Notes && Notes->Modified)
        storePlaceAndSave();
    // The window is placed and shown only while its list entry is marked shown.
    if (ListNode && ListNode->Shown)
        placeAndShow();
}

void NoteWindow::keepOnWorkArea()
{
    const int workWidth = Screen::WorkWidth();
    const int workHeight = Screen::WorkHeight();
    // Skipped while rolled up, so a note parked at the right edge keeps its place. Work width
    // 1600, Left 1500 and Width 200 give Left 1399.
    if (Settings.Left + Settings.Width > workWidth && !Settings.Collapsed) {
        Settings.Left = workWidth - Settings.Width - 1;
        if (Notes)
            Notes->Modified = 1;
    }
    if (Settings.Top + Settings.Height > workHeight) {
        // The bottom edge is pulled back the same way, rolled up or not.
        Settings.Top = workHeight - Settings.Height - 1;
        if (Notes)
            Notes->Modified = 1;
    }
}

// Translucent only while transparency is on; otherwise solid.
void NoteWindow::applyTranslucency()
{
    if (!Vars)
        return;
    // Without Vars nothing is changed.
    if (Vars->UseAlpha)
        SetAlpha(this, ceilAlpha(Alpha));
    else
        SetAlpha(this, 255);
}

// A rolled-up note's place is never stored: the stored one stays the place
// it had before.
void NoteWindow::storePlaceAndSave()
{
    // Called only from ApplyLayout, after it has checked that Notes is set.
    if (!Settings.Collapsed && ListNode) {
        ListNode->Note.Left = Settings.Left;
        ListNode->Note.Top = Settings.Top;
        ListNode->Note.Height = Settings.Height;
        ListNode->Note.Width = Settings.Width;
    }
    Notes->SaveNotes();
}

void NoteWindow::ApplyColors()
{
    if (!Panel)
        return;
    // Reads the skin again, so a changed skin index recolours the note.
    if (Settings.UseSkin() == 1)
        takeSkinColors();
    setPanelColor(Settings.BackgrColor);
    HeaderLabel->SetColor(Settings.HeadColor);
    TextLabel->SetColor(Settings.TextColor);
    if (dateLineShown())
        DateLabel->SetColor(Settings.HeadColor);
    Relayout();
}

void NoteWindow::ApplyLanguage()
{
    applyButtonHints();
    // A note whose list entry is not shown stays hidden after the hints change.
    if (!ListNode || !ListNode->Shown)
        hideInPlace();
}

// ---------------------------------------------------------------- placement

QRect NoteWindow::noteRect() const
{
    return QRect(Settings.Left, Settings.Top, Settings.Width, Settings.Height);
}

void NoteWindow::placeAndShow()
{
    using namespace WindowHelper;
    // Goes to the topmost band or not as OnTop says, at the place and size in Settings.
    SetWindowPos(this, Settings.OnTop ? Band::Topmost : Band::NotTopmost, noteRect(), ShowWindow);
}

void NoteWindow::hideInPlace()
{
    using namespace WindowHelper;
    // Hides the window, with NoMove asked so the place it had is kept.
    SetWindowPos(this, Band::NotTopmost, QRect(), HideWindow | NoMove);
}
