// Building a note window: its controls, their places and colours, rolling
// up to the screen edge and keeping the note on the work area.

#include "WindowFixture.h"

#include "app/Globals.h"
#include "app/TForm1.h"
#include "notes/TNote.h"
#include "settings/MLanguage.h"
#include "settings/MVARS.h"
#include "windows/NoteBackground.h"
#include "windows/NoteButton.h"
#include "windows/NoteGlyphs.h"
#include "windows/NoteLabel.h"
#include "windows/NoteWindow.h"

#include <QImage>

namespace {

int bottomOf(const QWidget *widget)
{
    return widget->y() + widget->height();
}

} // namespace

using NoteLayoutTest = WindowTest;

TEST_F(NoteLayoutTest, A300By200NoteGetsItsBackgroundButtonsAndLinesInPlace)
{
    NoteWindow *window = AddAndShow();

    EXPECT_EQ(window->geometry(), QRect(100, 100, 300, 200));
    EXPECT_EQ(window->Panel->geometry(), QRect(0, 0, 300, 200));
    EXPECT_EQ(window->Background->geometry(), QRect(2, 2, 290, 190));
    const std::pair<NoteButton *, int> lefts[] = {
        {window->CloseButton, 274}, {window->HideButton, 254}, {window->RemindButton, 234},
        {window->DeleteButton, 214}, {window->EditButton, 22},  {window->PinButton, 4},
        {window->UnpinButton, 4},
    };
    for (const auto &[button, left] : lefts)
        EXPECT_EQ(button->geometry(), QRect(left, 4, 18, 18)) << button->GlyphIndex();

    EXPECT_EQ(window->HeaderLabel->geometry(), QRect(4, 22, 287, window->HeaderHeight));
    EXPECT_EQ(window->TextLabel->geometry().topLeft(), QPoint(4, 22 + window->HeaderHeight));
    EXPECT_EQ(window->TextLabel->width(), 288);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST_F(NoteLayoutTest, ButtonsShowTheirOwnPicturesAndHints)
{
    NoteWindow *window = AddAndShow();

    const std::tuple<NoteButton *, int, int> buttons[] = {
        {window->CloseButton, 0, 34}, {window->HideButton, 1, 35}, {window->RemindButton, 2, 36},
        {window->DeleteButton, 7, 37}, {window->EditButton, 3, 38}, {window->PinButton, 4, 39},
        {window->UnpinButton, 5, 39},
    };
    for (const auto &[button, image, hint] : buttons) {
        EXPECT_EQ(button->GlyphIndex(), image);
        EXPECT_EQ(button->toolTip(), Language->TextHint(hint));
        EXPECT_FALSE(button->toolTip().isEmpty());
    }
    EXPECT_EQ(window->CloseButton->toolTip(), QStringLiteral("Close"));
}

TEST_F(NoteLayoutTest, PinShowsWhileOnTopAndUnpinOtherwise)
{
    for (const bool onTop : {false, true}) {
        NoteSetup setup;
        setup.OnTop = onTop;
        NoteWindow *window = AddAndShow(setup);
        EXPECT_EQ(!window->PinButton->isHidden(), onTop);
        EXPECT_EQ(!window->UnpinButton->isHidden(), !onTop);
        EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
    }
}

TEST_F(NoteLayoutTest, NoteButtonPicturesAreAColourGlyphAndItsGreyTwin)
{
    const ImageList images = MakeNoteButtonImages();
    ASSERT_EQ(images.Images.size(), 8);
    EXPECT_EQ(images.Width, 28);
    EXPECT_EQ(images.Height, 14);
    for (const int index : {0, 1, 2, 3, 4, 5, 7}) {
        const QImage picture = images.image(index).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(picture.size(), QSize(28, 14)) << index;
        int painted = 0;
        bool colourful = false;
        for (int y = 0; y < 14; ++y) {
            for (int x = 0; x < 14; ++x) {
                const QRgb glyph = picture.pixel(x, y);
                const QRgb grey = picture.pixel(x + 14, y);
                EXPECT_EQ(qAlpha(glyph), qAlpha(grey));
                if (qAlpha(grey) == 255) {
                    EXPECT_EQ(qRed(grey), qGreen(grey));
                    EXPECT_EQ(qGreen(grey), qBlue(grey));
                }
                if (qAlpha(glyph) > 0)
                    ++painted;
                if (qAlpha(glyph) == 255 && (qRed(glyph) != qGreen(glyph) || qGreen(glyph) != qBlue(glyph)))
                    colourful = true;
            }
        }
        EXPECT_GT(painted, 10) << index;
        EXPECT_TRUE(colourful) << index;
    }
    // The close cross is red.
    const QImage cross = images.glyph(0, 0).toImage();
    const QRgb middle = cross.pixel(7, 7);
    EXPECT_GT(qRed(middle), 2 * qGreen(middle));
}

TEST_F(NoteLayoutTest, RollingUpParksTheNoteAtTheNearerScreenEdge)
{
    struct Case
    {
        int left;
        int parkedLeft;
    };
    for (const Case c : {Case{100, -290}, Case{700, 1270}}) {
        NoteSetup setup;
        setup.Left = c.left;
        NoteWindow *window = AddAndShow(setup);
        const int textAndHeader = window->TextLabel->height() + window->HeaderLabel->height();

        window->ToggleCollapsed();

        EXPECT_EQ(window->Settings.Left, c.parkedLeft);
        EXPECT_EQ(window->x(), c.parkedLeft);
        EXPECT_EQ(window->SavedLeft, c.left);
        EXPECT_EQ(window->SavedHeight, textAndHeader - 3);
        EXPECT_EQ(window->Settings.Height, 200 - window->SavedHeight);
        EXPECT_TRUE(window->Dragging);
        // The stored place stays the one before rolling up; the roll-up
        // itself is stored.
        EXPECT_EQ(window->ListNode->Note.Left, c.left);
        EXPECT_EQ(window->ListNode->Note.Height, 200);
        EXPECT_EQ(window->ListNode->Note.Collapsed, 1);
        EXPECT_EQ(Notes->Modified, 0);
        EXPECT_EQ(StoredLeftOnDisk(window->Settings.Number), c.left);
    }
}

TEST_F(NoteLayoutTest, ANoteBeyondTheWorkAreaIsPulledBackOnePixelInsideAndSaved)
{
    NoteSetup setup;
    setup.Left = 1100;
    setup.Top = 900;
    NoteWindow *window = AddAndShow(setup);

    EXPECT_EQ(window->Settings.Left, 1280 - 300 - 1);
    EXPECT_EQ(window->Settings.Top, 994 - 200 - 1);
    EXPECT_EQ(window->geometry(), QRect(979, 793, 300, 200));
    EXPECT_EQ(window->ListNode->Note.Left, 979);
    EXPECT_EQ(window->ListNode->Note.Top, 793);
    EXPECT_EQ(Notes->Modified, 0);
    EXPECT_EQ(StoredLeftOnDisk(window->Settings.Number), 979);
}

TEST_F(NoteLayoutTest, AnEmptyHeaderStillGetsOneLinesHeight)
{
    NoteWindow *withHeader = AddAndShow();
    NoteSetup setup;
    setup.Header.clear();
    NoteWindow *empty = AddAndShow(setup);

    EXPECT_GT(empty->HeaderHeight, 0);
    EXPECT_EQ(empty->HeaderHeight, withHeader->HeaderHeight);
    EXPECT_EQ(empty->TextLabel->y(), 22 + empty->HeaderHeight);
}

TEST_F(NoteLayoutTest, ASkinIndexOutsideTheSkinsShowsTheFirstSkin)
{
    One_Note note;
    note.Assign(Notes->DefaultNote);
    note.Width = 300;
    note.Height = 200;
    note.setUseSkin(1);
    note.setSkinIndex(9);
    NoteWindow *window = Show(AddNote(note));

    const TSkin &classic = Notes->Skins[0];
    EXPECT_EQ(classic.Name, QStringLiteral("Classic paper"));
    EXPECT_EQ(window->Settings.SkinIndex(), 0);
    EXPECT_EQ(window->Settings.BackgrColor, classic.Backgr);
    EXPECT_EQ(window->Settings.HeadColor, classic.Head);
    EXPECT_EQ(window->Settings.TextColor, classic.Text);
    EXPECT_EQ(window->Background->Color(), classic.Backgr);
    EXPECT_EQ(window->Panel->palette().color(QPalette::Window), ToQColor(classic.Backgr));
    EXPECT_EQ(window->HeaderLabel->Color(), classic.Head);
    EXPECT_EQ(window->TextLabel->Color(), classic.Text);
}

TEST_F(NoteLayoutTest, WithoutTheDateLineTheTextReachesTheBottomBorder)
{
    NoteWindow *window = AddAndShow();

    EXPECT_EQ(window->DateLabel, nullptr);
    EXPECT_EQ(bottomOf(window->TextLabel), 200 - 8);
    EXPECT_EQ(bottomOf(window->TextLabel), bottomOf(window->Background));
}

TEST_F(NoteLayoutTest, TheDateLineShowsTheLastChangeRightAlignedBelowTheText)
{
    One_Note note;
    note.Assign(Notes->DefaultNote);
    note.Width = 300;
    note.Height = 200;
    note.setAddModDate(1);
    note.setModDate(EncodeDateTime(2024, 2, 1, 8, 30, 0));
    NoteWindow *window = Show(AddNote(note));

    ASSERT_NE(window->DateLabel, nullptr);
    EXPECT_EQ(window->DateLabel->Caption(), DateTimeToStr(EncodeDateTime(2024, 2, 1, 8, 30, 0)));
    EXPECT_EQ(window->DateLabel->Alignment(), Qt::AlignRight);
    EXPECT_EQ(window->DateLabel->Color(), window->Settings.HeadColor);
    EXPECT_EQ(window->DateLabel->y(), bottomOf(window->TextLabel));
    EXPECT_EQ(window->DateLabel->width(), 290 - 4);
    EXPECT_EQ(bottomOf(window->TextLabel), 200 - 8 - window->DateHeight);
}

TEST_F(NoteLayoutTest, LinesAreAlignedAsTheNoteAsks)
{
    struct Case
    {
        int alignSet, headAlign, textAlign;
        Qt::Alignment head, text;
    };
    const Case cases[] = {
        {0, 1, 3, Qt::AlignHCenter, Qt::AlignLeft}, {1, 1, 2, Qt::AlignLeft, Qt::AlignHCenter},
        {1, 3, 3, Qt::AlignRight, Qt::AlignRight},  {1, 2, 1, Qt::AlignHCenter, Qt::AlignLeft},
        {1, 0, 0, Qt::AlignHCenter, Qt::AlignLeft},
    };
    for (const Case &c : cases) {
        One_Note note;
        note.Assign(Notes->DefaultNote);
        note.Width = 300;
        note.Height = 200;
        note.setAlignSet(uint8_t(c.alignSet));
        note.setHeadAlign(uint8_t(c.headAlign));
        note.setTextAlign(uint8_t(c.textAlign));
        NoteWindow *window = Show(AddNote(note));
        EXPECT_EQ(window->HeaderLabel->Alignment(), c.head) << c.alignSet << c.headAlign;
        EXPECT_EQ(window->TextLabel->Alignment(), c.text) << c.alignSet << c.textAlign;
        EXPECT_FALSE(window->HeaderLabel->WordWrap());
        EXPECT_TRUE(window->TextLabel->WordWrap());
    }
}

TEST_F(NoteLayoutTest, LinesUseTheSettingsFontsAndTheNotesColours)
{
    Vars->HeaderFont.Size = 15;
    Vars->HeaderFont.Style.Bold = true;
    NoteWindow *window = AddAndShow();

    EXPECT_EQ(window->HeaderLabel->font().pointSize(), 15);
    EXPECT_TRUE(window->HeaderLabel->font().bold());
    EXPECT_EQ(window->HeaderLabel->Caption(), QStringLiteral("Shopping"));
    EXPECT_EQ(window->TextLabel->Caption(), QStringLiteral("Milk\nBread"));
    EXPECT_EQ(window->HeaderLabel->Color(), window->Settings.HeadColor);
    EXPECT_EQ(window->TextLabel->Color(), window->Settings.TextColor);
    EXPECT_FALSE(window->HeaderLabel->autoFillBackground());
}

TEST_F(NoteLayoutTest, ApplyColorsTakesTheNewColoursEverywhere)
{
    NoteWindow *window = AddAndShow();
    window->Settings.BackgrColor = RGBColor(1, 2, 3);
    window->Settings.HeadColor = RGBColor(4, 5, 6);
    window->Settings.TextColor = RGBColor(7, 8, 9);

    window->ApplyColors();

    EXPECT_EQ(window->Background->Color(), RGBColor(1, 2, 3));
    EXPECT_EQ(window->Panel->palette().color(QPalette::Window), ToQColor(RGBColor(1, 2, 3)));
    EXPECT_EQ(window->HeaderLabel->Color(), RGBColor(4, 5, 6));
    EXPECT_EQ(window->TextLabel->Color(), RGBColor(7, 8, 9));
}

TEST_F(NoteLayoutTest, ANewWindowStartsFullyOpaque)
{
    static QList<int> applied;
    applied.clear();
    Vars->UseAlpha = true;
    Vars->MaxAValue = 200;
    Vars->SetLayeredWindowAttributesProc = [](QWidget *, int alpha) { applied.append(alpha); };
    NoteWindow *window = AddAndShow();

    EXPECT_EQ(window->Alpha, 255.0f);
    ASSERT_FALSE(applied.isEmpty());
    EXPECT_EQ(applied.last(), 255);
}

TEST_F(NoteLayoutTest, ANoteNotShownHidesOnALanguageChange)
{
    NoteWindow *window = AddAndShow();
    window->ListNode->Shown = 0;

    window->ApplyLanguage();

    EXPECT_FALSE(window->isVisible());
}
