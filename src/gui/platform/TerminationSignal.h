#pragma once
// Turns SIGTERM, SIGINT and SIGHUP (the session ending, a kill, Ctrl+C in a
// terminal) into a Qt signal delivered on the GUI thread, so the program can
// end the way its Close command does and save the notes.

#include <QObject>

class QSocketNotifier;

class TerminationSignal : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignal(QObject *parent = nullptr);
    ~TerminationSignal() override;

signals:
    void received();

private:
    QSocketNotifier *notifier = nullptr;
};
