#pragma once
// One note on the desktop: a borderless, resizable tool window without a
// taskbar entry, painted in the note's colours, with a row of small buttons
// at the top, the header line, the text and an optional date line. The
// widget is the window itself.
//
// The window names its note by its identity and reads it from the notes
// store; what it changes (its place, size, colours, On Top, rolled up) it
// hands to the store's operations, and the store's announcements bring the
// changes back (followStoredNote). What it shows beyond the stored note is
// its own: where it stands while rolled up, the pixels of a size code, the
// colours of a skin or of a VIP flash.
//
// The window talks back by signals: the note desk connects them when it
// puts the window on the desktop.

#include "notes/Note.h"
#include "platform/Color.h"
#include "platform/DateTime.h"
#include "windows/NoteFace.h"

#include <QRect>
#include <QWidget>

class NoteButton;
class QFont;
class NoteLabel;
class NoteInPlaceEditor;
class NoteBackground;
class ShownNote;
struct ColorScheme;
struct FlashColors;
struct ImageList;
struct ProgramContext;

class NoteWindow : public QWidget
{
    Q_OBJECT
public:
    enum class CloseState {
        OnDesktop, // shown, or put away for later
        Closed,    // closed by the user; the next tick removes the window
        Deleted,   // closed and its note deleted
    };

    // Layout: the width of the resize border and of the bevel inside it.
    static constexpr int BorderWidth = 3;
    static constexpr int BevelWidth = 1;
    static constexpr int MinWidth = 150;
    static constexpr int MinHeight = 120;

    // The window of the note with this identity, which the store holds.
    NoteWindow(const ProgramContext &program, const NoteId &id);
    ~NoteWindow() override;

    // --- what the desk gives the window before it is built
    void setEntry(ShownNote *entry);
    ShownNote *entry() const { return m_entry; }
    void setButtonImages(const ImageList *images) { m_images = images; }
    const ImageList *buttonImages() const { return m_images; }
    // The stored size code (a share of the screen) whose pixels the window
    // shows, or -1 for a size in pixels. A resize by the border makes the
    // size pixels.
    void setSizeCode(int code, QSize pixels);
    int sizeCode() const { return m_sizeCode; }

    // --- the note
    const NoteId &noteId() const { return m_id; }
    // The note as the store last announced it; it stays readable once the
    // note is deleted.
    const StoredNote &storedNote() const { return m_stored; }
    // What the window shows of it.
    const NoteFace &face() const { return m_face; }
    // The note is on the desktop as the store sees it (not put away for
    // later, nor edited, nor closed).
    bool isNoteOnDesktop() const;
    // The store changed the note: the window shows what changed.
    void followStoredNote();
    // What the note dialog edits: the note as the window shows it, rolled
    // out, with its size code.
    Note noteToEdit() const;

    // --- state the desk, the scheduler and the fader read and set
    CloseState closeState() const { return m_closeState; }
    bool isClosed() const { return m_closeState != CloseState::OnDesktop; }
    // The note was deleted elsewhere: the window leaves at the next tick.
    void detachDeletedNote();
    float alpha() const { return m_alpha; }
    void setAlpha(float alpha) { m_alpha = alpha; }
    // The opacity (0..255) the window is to show. It reaches the window
    // system only while the desktop can show it, and only when it changes.
    void showOpacity(int value);
    int shownOpacity() const { return m_opacity; }
    // Sends the opacity the window is to show if the window system holds
    // another one: for a desktop that has just begun to show opacity.
    void sendOpacity();
    bool isOpaque() const { return m_opaque; }
    void setOpaque(bool opaque) { m_opaque = opaque; }
    bool isFadedOut() const { return m_fadedOut; }
    void setFadedOut(bool fadedOut) { m_fadedOut = fadedOut; }
    bool isDragging() const { return m_dragging; }
    // The mouse pointer is over the window, as its enter and leave events
    // tell: the hover check reads this instead of asking where the pointer is.
    bool isPointerInside() const { return m_pointerInside; }
    bool isSizing() const { return m_sizing; }
    // Waiting for the answer to its close or delete question.
    bool isClosing() const { return m_closing; }
    // Its question is open now: the box's event loop runs inside one of the
    // window's own calls, so the window must outlive the box.
    bool isAsking() const { return m_asking; }
    // Closing puts the note away until it is due rather than ending it.
    bool closesUntilDue() const;
    // What the date line says: when a late note was due, else when the note
    // was last changed.
    QString dateLineText() const;
    int savedHeight() const { return m_savedHeight; }
    int savedLeft() const { return m_savedLeft; }
    // Where the window shows the note.
    QRect noteRect() const;

    // --- building and layout
    void buildWindow();
    void applyLayout();
    void relayout();
    void applyColors();
    // The note fonts of the settings changed: the lines take them and are
    // measured again.
    void applyFonts();
    void applyLanguage();
    // The screens or their work areas changed: a note now off its work
    // area (or on no screen) comes back onto it, and its place is stored.
    void followWorkArea();
    // Moved there and stored, by Arrange notes; a rolled-up note stays
    // where it is parked.
    void moveTo(QPoint topLeft);
    // The colours of a scheme, taken from the note menu.
    void takeScheme(const ColorScheme &scheme);
    // Leaves the desktop where it stands for a note dialog that edits the
    // note from a list of the notes; a rolled-up note rolls out in its own
    // copy of the place.
    void hideForEditing();

    // --- what the user can do with the note
    void closeNote();
    void deletePermanently();
    void toggleCollapsed();
    // Rolled up by Hide All: at the screen edge, solid.
    void rollUp();
    void putAway();
    void remindLater(int minutes);
    // Off the desktop until the note's own due moment brings it back;
    // nothing is deleted. Only for a note that is not due now.
    void putAwayUntilDue();
    // Put off to a chosen moment, which a restart keeps.
    void remindAt(DateTime moment);
    void editNote();
    void toggleOnTop();
    void vipFlash();
    void hoverMove();
    // Ends any fade and shows the note at the settings' highest opacity.
    void makeSolid();
    // The press that starts a drag by the body; the window follows the
    // mouse until the button is released.
    void startDrag(Qt::MouseButtons buttons);
    // Rolls a rolled-up note out: its saved left and height come back.
    void rollOut();
    // A resize by the border: the proposed rectangle is clamped in place.
    void onSizing(QRect &proposed);
    void onExitSizeMove();
    void beginSizing();
    void endSizing();
    // F1: the help page, in the browser, or a message that none could show it.
    void openHelp();

    // --- typing into the note where it stands (NoteWindowInPlace.cpp)
    enum class EditedLine { Header, Text };
    // The line becomes an editor in its place, with the caret at its end and
    // the focus. A quick note that is left empty goes again.
    void beginEditInPlace(EditedLine line = EditedLine::Text, bool quickNote = false);
    bool isEditedInPlace() const { return m_inPlace != nullptr; }
    NoteInPlaceEditor *inPlaceEditor() const { return m_inPlace; }
    // Stores what was typed (or puts the line back) and ends the edit.
    void finishEditInPlace(bool store = true);

signals:
    void contextMenuRequested(NoteWindow *window, QPoint globalPos);
    void editRequested(const NoteId &id);
    // The note is to be deleted from the notes list.
    void deleteRequested(const NoteId &id);
    // A close or delete question was asked or answered.
    void closeConfirmationChanged();
    // What a list of the notes shows may have changed.
    void changed();
    // A message box is about to open over the notes, and has closed.
    void systemDialogOpening();
    void systemDialogClosed();
    // Its question was answered (or its box went away); the command that
    // asked it carries on.
    void questionEnded();
    // A quick note was left without a word typed into it: it is to go.
    void emptyQuickNoteLeft(const NoteId &id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Building (NoteWindow.cpp)
    void buildContents();
    NoteButton *makeButton(int image, const char *name, void (NoteWindow::*click)());
    void measureLines(const QFont &headerFont, const QFont &textFont);
    void buildLabels(const QFont &headerFont, const QFont &textFont);
    void applyAlignment();
    // The note's own colours: the stored ones, or its skin's.
    FlashColors ownColors() const;
    void takeStoredColors();
    void showFaceColors();
    void setPanelColor(Rgb color);
    void placeRightButtons();
    void applyButtonHints();
    bool keepOnWorkArea();
    QRect unrolledRect() const;
    void applyTranslucency();
    void storePlace();
    int panelWidth() const;
    int panelHeight() const;
    bool dateLineSet() const;
    bool dateLineShown() const;

    // Window placement
    void placeAndShow();
    void hideInPlace();

    // Commands (NoteWindowCommands.cpp)
    bool confirmPermanentLoss();
    void setClosing(bool closing);
    void markSolidAfterRollOut();
    void leaveDesktop(CloseState state);

    // Typing in place (NoteWindowInPlace.cpp)
    NoteLabel *labelOf(EditedLine line) const;
    int roomWith(EditedLine line, const QString &content) const;
    void placeInPlaceEditor();
    void nameInPlaceEditor();

    // Mouse (NoteWindowMouse.cpp)
    void layoutLabelsWhileSizing();
    Qt::Edges bordersAt(QPoint windowPos) const;
    bool isBody(QObject *watched) const;
    bool mousePressed(QObject *watched, QMouseEvent *event);
    void mouseMoved(QMouseEvent *event);
    void mouseReleased();
    void finishDrag();
    void resizeTo(QPoint globalPos);

    const ProgramContext &m_program;
    const NoteId m_id;
    StoredNote m_stored;
    NoteFace m_face;
    ShownNote *m_entry = nullptr;
    const ImageList *m_images = nullptr;
    QWidget *m_panel = nullptr;
    NoteButton *m_closeButton = nullptr;
    NoteButton *m_hideButton = nullptr;
    NoteButton *m_remindButton = nullptr;
    NoteButton *m_editButton = nullptr;
    NoteButton *m_pinButton = nullptr;
    NoteButton *m_unpinButton = nullptr;
    NoteButton *m_deleteButton = nullptr;
    NoteLabel *m_headerLabel = nullptr;
    NoteLabel *m_textLabel = nullptr;
    NoteLabel *m_dateLabel = nullptr;
    NoteBackground *m_background = nullptr;
    NoteInPlaceEditor *m_inPlace = nullptr;
    EditedLine m_editedLine = EditedLine::Text;
    bool m_quickNote = false;
    int m_savedHeight = -1;
    int m_savedLeft = -1;
    int m_sizeCode = -1;
    bool m_sizing = false;
    CloseState m_closeState = CloseState::OnDesktop;
    float m_alpha = 255;
    int m_opacity = 255;     // what the window is to show
    int m_sentOpacity = 255; // what the window system was told; a new window is opaque
    bool m_closing = false;
    bool m_asking = false;
    bool m_fadedOut = false;
    bool m_opaque = true;
    bool m_dragging = false;
    bool m_pointerInside = false;
    int m_headerHeight = 0;
    int m_headerTop = 22;
    int m_dateHeight = 0;
    bool m_vipBright = false; // a VIP note in the bright phase of its flash

    enum class Gesture { None, Drag, Resize };
    Gesture m_gesture = Gesture::None;
    QPoint m_gestureStart;   // global mouse position at the press
    QRect m_gestureGeometry; // window geometry at the press
    Qt::Edges m_resizeEdges;
};
