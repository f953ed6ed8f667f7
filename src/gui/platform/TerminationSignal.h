#pragma once
// Turns SIGTERM, SIGINT and SIGHUP (the session ending, a kill, Ctrl+C in a
// terminal) into a Qt signal delivered on the GUI thread, so the program can
// end the way its Close command does and save the notes.
//
// The handlers are in place from construction, but a signal is held until
// startDelivering(): one that comes while the program is still starting
// (showing late notes, or a message box of its own) is neither lost nor
// acted on half-way, and ends the program once its event loop runs.

#include <QObject>

class QSocketNotifier;

class TerminationSignal : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignal(QObject *parent = nullptr);
    ~TerminationSignal() override;

    void startDelivering();

signals:
    void received();

private:
    QSocketNotifier *notifier = nullptr;
};
