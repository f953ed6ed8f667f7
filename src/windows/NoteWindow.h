#pragma once
// One note on the desktop: a borderless, resizable tool window without a
// taskbar entry, painted in the note's colours, with a row of small buttons
// at the top, the header line, the text and an optional date line.
// The widget is the window itself (what the design calls its Handle).

#include "notes/One_Note.h"
#include "platform/Color.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

class AList;
class NoteButton;
class NoteLabel;
class NoteBackground;
class TFormNew;
struct Note_List;
struct ImageList;

class NoteWindow : public QWidget
{
    Q_OBJECT
public:
    NoteWindow();
    ~NoteWindow() override;

    // Building and layout
    void BuildWindow(QObject *owner);
    void ApplyLayout();
    void Relayout();
    void ApplyColors();
    void ApplyLanguage();

    // What the user can do with the note
    void CloseNote(QObject *sender);
    void DeletePermanently(QObject *sender);
    void ToggleCollapsed();
    void PutAway();
    void EditNote();
    void ToggleOnTop();
    void TagPopupMenu();
    void VipFlash();
    void HoverMove();
    // The press that starts a drag by the body; the window follows the
    // mouse until the button is released.
    void StartDrag(Qt::MouseButtons buttons);
    // Rolls a rolled-up note out: its saved left and height come back.
    void RollOut();
    // A resize by the border: the proposed rectangle is clamped in place.
    void OnSizing(QRect &proposed);
    void OnExitSizeMove();
    void BeginSizing();
    void EndSizing();
    // F1: the help page, in the browser.
    void OpenHelp();

    // The entry of the shown windows that holds this window; null when
    // there is none.
    AList *FindOwnEntry() const;

    // Called with the main lock held: every window of the note loses its
    // node and leaves at the next tick; the others are renumbered.
    static void DeleteNoteOfWindow(Note_List *node);

    // Fields, as the other parts read and write them
    const ImageList *Images = nullptr;
    One_Note Settings;
    Note_List *ListNode = nullptr;
    QWidget *Panel = nullptr;
    NoteButton *CloseButton = nullptr;
    NoteButton *HideButton = nullptr;
    NoteButton *RemindButton = nullptr;
    NoteButton *EditButton = nullptr;
    NoteButton *PinButton = nullptr;
    NoteButton *UnpinButton = nullptr;
    NoteButton *DeleteButton = nullptr;
    NoteLabel *HeaderLabel = nullptr;
    NoteLabel *TextLabel = nullptr;
    NoteLabel *DateLabel = nullptr;
    NoteBackground *Background = nullptr;
    QRect DragRect;
    int SavedHeight = -1;
    int SavedLeft = -1;
    // Cleared by itself if the dialog goes away first.
    QPointer<TFormNew> EditDialog;
    bool Sizing = false;
    int CloseState = -1; // -1 on the desktop, 0 closed, 1 closed and deleted
    float Alpha = 255;
    bool Closing = false;
    bool FadedOut = false;
    bool Opaque = true;
    bool Dragging = false;
    int HeaderHeight = 0;
    int HeaderTop = 22;
    int DateHeight = 0;
    TColor VipSavedColor = 0;
    TColor VipBackgr = 0;
    TColor VipHead = 0;
    int MinWidth = 150;
    int MinHeight = 120;

    // Layout constants: border width, bevel width.
    static constexpr int BW = 3;
    static constexpr int BV = 1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Building (NoteWindow.cpp)
    void buildContents();
    NoteButton *makeButton(int image, void (NoteWindow::*click)());
    void measureLines();
    void buildLabels();
    void applyAlignment();
    void takeSkinColors();
    void setPanelColor(TColor color);
    void placeRightButtons();
    void applyButtonHints();
    void keepOnWorkArea();
    void applyTranslucency();
    void storePlaceAndSave();
    int panelWidth() const;
    int panelHeight() const;
    bool dateLineSet() const;
    bool dateLineShown() const;

    // Window placement
    QRect noteRect() const;
    void placeAndShow();
    void hideInPlace();

    // Commands (NoteWindowCommands.cpp)
    bool confirmPermanentLoss(QObject *sender);
    void OpenEditDialog();
    void markEntrySolid();

    // Mouse (NoteWindowMouse.cpp)
    void layoutLabelsWhileSizing();
    Qt::Edges bordersAt(QPoint windowPos) const;
    bool isBody(QObject *watched) const;
    bool mousePressed(QObject *watched, QMouseEvent *event);
    void mouseMoved(QMouseEvent *event);
    void mouseReleased();
    void finishDrag();
    void resizeTo(QPoint globalPos);

    enum class Gesture { None, Drag, Resize };
    Gesture gesture = Gesture::None;
    QPoint gestureStart;     // global mouse position at the press
    QRect gestureGeometry;   // window geometry at the press
    Qt::Edges resizeEdges;
};
